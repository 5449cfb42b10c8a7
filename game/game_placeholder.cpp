// The game behaviours register themselves from their own files.
