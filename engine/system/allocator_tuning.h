#pragma once

namespace eng {

// How the C library's allocator is tuned, in one place for the game and its benchmarks, so that what the
// benchmarks measure is what the game runs with. Both calls do nothing where the C library is not glibc.
//
// For start-up, before anything big is allocated: picture tiles come and go in buffers of a quarter
// megabyte. glibc would raise its mmap threshold past them after the first is freed and take the next ones
// from the heap, which they leave in pieces; at a fixed threshold below them they are mapped and given back
// whole (1-2 MB less at the first frame).
void tune_allocator_for_start();

// Once the first frame is on screen: from then on the renderer's temporary buffers (a stretched copy at
// the view's edge, about 200 KB a few times a frame) would each be mapped, zeroed and unmapped again at the
// start-up threshold, which made a ride frame a fifth slower. The threshold is raised past them, to glibc's
// own upper bound, and the heap is trimmed at twice that, as glibc's own adjustment would do.
void tune_allocator_for_play();

}  // namespace eng
