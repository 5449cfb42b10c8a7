// artgen: draws every picture of the game into content/art, the same bytes on every run.
//
//   artgen [--out DIR] [--only PREFIX] [--prune]   write the pictures and the art list (README.md)
//   artgen --check [DIR]                           compare DIR with a fresh drawing and check each file
//   artgen --list                                  print the names
//   artgen --things FILE                           write the landscape's tap regions (a templates file)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/artgen/art_list.h"
#include "tools/artgen/catalogue.h"
#include "tools/artgen/validate.h"

namespace fs = std::filesystem;

namespace {

// Runs the drawing job: options are read first, then each chosen picture is drawn in memory,
// validated, and either compared with its file or written; the art list and leftover files come
// last. Files are read and written in binary, so comparisons are byte for byte. A file that cannot
// be opened reads as empty text. Once the options are accepted, one count of problems decides the
// exit code.
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An equal file is left untouched, so its modification time stays. Folders are made first because
// ofstream does not create them.
bool write_if_changed(const fs::path& p, const std::string& text) {
  if (fs::exists(p) && read(p) == text) return false;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
  return true;
}

int usage() {
  std::fprintf(
      stderr,
      "usage: artgen [--out DIR] [--only PREFIX] [--prune] | --check [DIR] | --list | --things FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = ARTGEN_DEFAULT_OUT;
  std::string only;
  bool check = false, list = false, prune = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      dir = argv[++i];
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--check") {
      check = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') dir = argv[++i];
    } else if (a == "--things" && i + 1 < argc) {
      const fs::path file = argv[++i];
      write_if_changed(file, artgen::landscape_things());
      return 0;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--prune") {
      prune = true;
    } else {
      return usage();
    }
  }

  const auto pieces = artgen::catalogue();
  if (list) {
    for (const auto& p : pieces) std::printf("%s\n", p.name.c_str());
    return 0;
  }

  int problems = 0, written = 0;
  size_t total = 0;
  std::set<std::string> names;
  for (const auto& piece : pieces) {
    names.insert(piece.name + ".svg");
    if (!only.empty() && piece.name.rfind(only, 0) != 0) continue;
    const std::string text = piece.draw();
    total += text.size();
    for (const std::string& p : artgen::validate_svg(text)) {
      std::fprintf(stderr, "%s: %s\n", piece.name.c_str(), p.c_str());
      ++problems;
    }
    const fs::path file = dir / (piece.name + ".svg");
    if (check) {
      if (!fs::exists(file) || read(file) != text) {
        std::fprintf(stderr, "%s: differs from the generator's drawing (run artgen)\n", piece.name.c_str());
        ++problems;
      }
    } else if (write_if_changed(file, text)) {
      ++written;
    }
  }
  const std::string list_text = artgen::art_list(pieces);
  if (check) {
    if (only.empty() && read(dir / "README.md") != list_text) {
      std::fprintf(stderr, "README.md: differs from the generator's art list (run artgen)\n");
      ++problems;
    }
  } else if (only.empty()) {
    write_if_changed(dir / "README.md", list_text);
  }
  // Files left from an older drawing: reported by --check, removed by --prune.
  if (fs::exists(dir)) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.path().extension() != ".svg") continue;
      const std::string rel = fs::relative(e.path(), dir).generic_string();
      if (names.contains(rel)) continue;
      if (prune && !check) {
        fs::remove(e.path());
      } else {
        std::fprintf(stderr, "%s: not drawn by artgen\n", rel.c_str());
        if (check) ++problems;
      }
    }
  }
  std::printf("%zu pictures, %zu bytes, %d written, %d problems\n", pieces.size(), total, written, problems);
  return problems == 0 ? 0 : 1;
}
