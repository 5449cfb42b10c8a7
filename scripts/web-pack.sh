#!/usr/bin/env bash
# What the web page packs into its data file, made at build time from the sources (the browser build runs it):
#   OUT/content/    the content without its READMEs, each WAV sound as Ogg Vorbis (the sound generator writes
#                   WAV; the window and the page both play either)
#   OUT/fonts/      the Japanese face and the rounded Latin face, each cut down to the characters of every text
#                   the game can show: every string in the content and every string literal of the game's,
#                   the app's and the engine's code (the gate's number words, the alerts and the menus), and
#                   all of printable ASCII (numbers and names made up at run time)
# The build fails when a character of those texts is in neither cut-down face where the game draws it (Latin
# letters and punctuation with the Latin face, everything else with the Japanese one).
#   bash scripts/web-pack.sh SOURCE_DIR OUT_DIR JAPANESE_FONT LATIN_FONT
set -euo pipefail
src="$1" out="$2" japanese="$3" latin="$4"
# Debian's own python, which python3-fonttools is installed for (another one may come first on the path).
py=/usr/bin/python3
[ -x "$py" ] || py=python3
for tool in oggenc "$py"; do
  command -v "$tool" >/dev/null || { echo "web-pack: $tool is missing (bash scripts/web.sh installs it)" >&2; exit 1; }
done
"$py" -c "import fontTools.subset" 2>/dev/null ||
  { echo "web-pack: python3-fonttools is missing (bash scripts/web.sh installs it)" >&2; exit 1; }
rm -rf "$out.new"
mkdir -p "$out.new/fonts"
cp -r "$src/content" "$out.new/content"
find "$out.new/content" -name README.md -delete
# Sounds: Vorbis at quality 3 (about 100 kbit/s at 44.1 kHz stereo; the clips are 22 kHz mono, a seventh the
# size of the WAV each).
for wav in "$out.new"/content/sounds/*.wav; do
  oggenc -Q -q 3 -o "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done

"$py" - "$src" "$out.new/fonts/shown.txt" <<'EOF'
import json, pathlib, re, sys
src, out = pathlib.Path(sys.argv[1]), sys.argv[2]
chars = set(chr(c) for c in range(0x20, 0x7F))
def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
for f in sorted((src / "content").rglob("*.json")):
    for s in strings(json.loads(f.read_text(encoding="utf-8"))):
        chars.update(s)
# String literals of the code (comments are left out: they are never shown).
literal = re.compile(r'(?:u8)?"((?:[^"\\\n]|\\.)*)"')
comment = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
for folder in ("game", "app", "engine"):
    for f in sorted((src / folder).rglob("*")):
        if f.suffix not in (".cpp", ".h"):
            continue
        text = comment.sub("", f.read_text(encoding="utf-8"))
        for m in literal.finditer(text):
            chars.update(c for c in m.group(1) if ord(c) >= 0x80)
chars.discard("\n"); chars.discard("\r"); chars.discard("\t")
pathlib.Path(out).write_text("".join(sorted(chars)), encoding="utf-8")
EOF
subset() {  # font out
  "$py" -m fontTools.subset "$1" --text-file="$out.new/fonts/shown.txt" --output-file="$2" --notdef-outline \
    --name-IDs='*' --name-languages='*' --layout-features='*' 2>/dev/null
}
subset "$japanese" "$out.new/fonts/$(basename "$japanese")"
subset "$latin" "$out.new/fonts/$(basename "$latin")"

# The desktop's SDL_ttf shapes with HarfBuzz, which kerns by the font's GPOS pairs; the page's is built without
# it and kerns only by a 'kern' table. The pairs are copied into one, so that the page's lines are as wide as
# the window's.
"$py" - "$out.new/fonts/$(basename "$japanese")" "$out.new/fonts/$(basename "$latin")" <<'EOF'
import sys
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0
for path in sys.argv[1:]:
    font = TTFont(path)
    if "GPOS" not in font or "kern" in font:
        continue
    gpos = font["GPOS"].table
    lookups = sorted({i for r in gpos.FeatureList.FeatureRecord if r.FeatureTag == "kern"
                      for i in r.Feature.LookupListIndex})
    pairs = {}
    def add(first, second, record):
        x = getattr(record, "XAdvance", 0) if record is not None else 0
        if x and (first, second) not in pairs:  # the first lookup that kerns a pair decides it
            pairs[(first, second)] = x
    for index in lookups:
        lookup = gpos.LookupList.Lookup[index]
        for sub in lookup.SubTable:
            if lookup.LookupType == 9:
                sub = sub.ExtSubTable
            if getattr(sub, "LookupType", 2) != 2:
                continue
            firsts = sub.Coverage.glyphs
            if sub.Format == 1:
                for first, pair_set in zip(firsts, sub.PairSet):
                    for record in pair_set.PairValueRecord:
                        add(first, record.SecondGlyph, record.Value1)
            elif sub.Format == 2:
                class_of_1 = sub.ClassDef1.classDefs
                class_of_2 = sub.ClassDef2.classDefs
                for first in firsts:
                    row = sub.Class1Record[class_of_1.get(first, 0)]
                    for second in font.getGlyphOrder():
                        add(first, second, row.Class2Record[class_of_2.get(second, 0)].Value1)
    if not pairs or len(pairs) > 10920:  # one format 0 subtable holds at most 10,920 pairs
        continue
    table = KernTable_format_0()
    table.version, table.coverage, table.format, table.tupleIndex = 0, 1, 0, None
    table.kernTable = pairs
    font["kern"] = newTable("kern")
    font["kern"].version = 0
    font["kern"].kernTables = [table]
    font.save(path)
    print("web-pack: %s kerns %d pairs" % (path.rsplit("/", 1)[-1], len(pairs)))
EOF

"$py" - "$out.new/fonts/shown.txt" "$out.new/fonts/$(basename "$japanese")" "$out.new/fonts/$(basename "$latin")" <<'EOF'
import sys
from fontTools.ttLib import TTFont
shown = open(sys.argv[1], encoding="utf-8").read()
japanese = set(TTFont(sys.argv[2]).getBestCmap())
latin = set(TTFont(sys.argv[3]).getBestCmap())
# As the game's font book splits a text: Latin letters and signs go to the Latin face, the rest to the other.
def is_latin(c):
    return c < 0x250 or 0x2010 <= c <= 0x2027
missing = [c for c in shown if ord(c) not in (latin if is_latin(ord(c)) else japanese) and c != " "]
if missing:
    print("web-pack: shown text has characters neither packed face draws: " +
          " ".join("U+%04X %s" % (ord(c), c) for c in missing), file=sys.stderr)
    sys.exit(1)
print("web-pack: %d characters shown; faces keep %d and %d" % (len(shown), len(japanese), len(latin)))
EOF
rm -rf "$out"
mv "$out.new" "$out"
