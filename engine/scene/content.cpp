/*
 * Loads a content folder into sounds, images, templates, scenes and animation controllers that are
 * then looked up by name, collecting problems as it goes instead of stopping at the first. Loading
 * has two passes: the readers check each document's outline, register its names and queue its JSON
 * tree in pending_, then build turns the queued trees into nodes and states and cross-checks them.
 * Within one load, names are therefore registered before anything refers to them, whatever the
 * file order. Images must be in place before build, which resolves them for the controllers.
 * defined_in_ and expansion_used_ carry over between calls, so duplicates and size limits are
 * caught across files.
 */
#include "engine/scene/content.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <streambuf>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/expansion.h"
#include "engine/scene/json_text.h"
#include "engine/scene/media_info.h"
#include "engine/scene/node_reader.h"
#include "engine/scene/template_cycles.h"
#include "engine/scene/variants.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The root counts as level 1, so {"a": [1]} is 3 deep. parse refuses anything deeper than this
// before the readers walk the tree.
constexpr int kMaxJsonDepth = 256;
// Besides limiting work, this keeps every repeat index well inside the int that
// substitute_index_tree is given.
constexpr long long kMaxRepeat = 10000;
// Each copy of a repeated template also takes its id in the maps of templates and of where names are defined.
constexpr size_t kCopyBytes = 256;

// "at line L, column C" of a byte offset, both counted from 1.
std::string line_column(std::string_view text, size_t byte) {
  const size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The depth of the deepest value, counted without recursion (garbled input may nest arbitrarily).
int json_depth(const json& root) {
  int deepest = 0;
  std::vector<std::pair<const json*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [j, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    // One level past the limit is enough to refuse the document, so the walk ends here and the
    // result is then 257, whatever the true depth.
    if (depth > kMaxJsonDepth) break;
    if (j->is_structured())
      for (const json& child : *j) stack.emplace_back(&child, depth + 1);
  }
  return deepest;
}

// The loader reads some eight hundred small files. It lists and reads them with the system's own calls, not
// through std::filesystem and file streams, whose every step is many calls more (in the browser build each of
// them a call through JavaScript): reading the content there took ten times what it takes natively.

constexpr size_t kWholeFile = std::numeric_limits<size_t>::max();

// Up to `limit` bytes of the file from its start, or all of it; false when it cannot be read.
bool read_file_head(const std::string& path, std::string& out, size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bool good = true;
  if (limit == kWholeFile) {  // sized by the file (a head needs no asking)
    struct stat st;
    // Opening a folder for reading can succeed, so the check for a regular file is what refuses
    // one here. On failure the limit becomes 0, which leaves out empty.
    good = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    limit = good ? static_cast<size_t>(st.st_size) : 0;
  }
  out.resize(limit);
  size_t have = 0;
  // A single read may return fewer bytes than asked for, so it repeats until the buffer is full or
  // the file ends. A file that grew after its size was taken is read only up to the old size.
  while (good && have < out.size()) {
    const ssize_t got = ::read(fd, out.data() + have, out.size() - have);
    if (got < 0) good = false;
    if (got <= 0) break;  // an error, or shorter than it said
    have += static_cast<size_t>(got);
  }
  // Trimmed to what arrived, so callers can tell a short file by its size; after a failed read the
  // bytes read so far remain, and only the return value tells.
  out.resize(have);
  ::close(fd);
  return good;
}

// A file's bytes as a seekable stream, for the header readers.
class BytesStreamBuf : public std::streambuf {
 public:
  // The buffer points into the string and copies nothing: the string must outlive it and must not
  // be resized meanwhile. Reading past the last byte is end of file, as there is no further input
  // to fetch.
  explicit BytesStreamBuf(std::string& bytes) {
    setg(bytes.data(), bytes.data(), bytes.data() + bytes.size());
  }

 protected:
  // The base class refuses every seek, so both forms are overridden. The offset is turned into a
  // position from the start: in 100 bytes, -10 from the end becomes 90.
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    const off_type base = dir == std::ios_base::beg   ? 0
                          : dir == std::ios_base::cur ? gptr() - eback()
                                                      : egptr() - eback();
    return seekpos(pos_type(base + off), std::ios_base::in);
  }
  pos_type seekpos(pos_type at, std::ios_base::openmode) override {
    const off_type to = at;
    // The position just past the last byte is allowed, as in a file. Beyond it, or before the
    // start, the read position stays put and -1 makes the stream's seek fail.
    if (to < 0 || to > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + to, egptr());
    return at;
  }
};

// A file found in the content folder: its path and its name relative to the folder, with '/' between parts.
struct ContentFile {
  std::string path;
  std::string name;
};

// Appends the files under dir ending in ext in the order their paths compare, part by part: each folder's
// entries sorted by name, a folder's files where its name falls.
void collect_files(const std::string& dir, const std::string& name_prefix, std::string_view ext,
                   bool recursive, std::vector<ContentFile>& out) {
  // A folder that cannot be opened adds nothing and is not reported.
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  struct Entry {
    std::string name;
    unsigned char type;
  };
  // The whole listing is copied and the folder closed before any subfolder is entered, so deep
  // nesting does not hold a handle open per level.
  std::vector<Entry> entries;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view entry = e->d_name;
    if (entry != "." && entry != "..") entries.push_back({std::string(entry), e->d_type});
  }
  ::closedir(d);
  // The system lists entries in no fixed order. Sorting single names puts folder "a" before file
  // "a.json", so a/b.json comes ahead of a.json, though as whole strings they would compare the
  // other way round ('.' sorts below '/').
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (const Entry& e : entries) {
    const std::string path = dir + "/" + e.name;
    bool regular = e.type == DT_REG;
    bool directory = e.type == DT_DIR;
    struct stat st;
    // A link counts as what it points to, except that the listing does not follow it into a folder.
    if (e.type == DT_UNKNOWN || e.type == DT_LNK) {
      regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
      // Some file systems do not give the type in the listing, so it is asked for here. lstat
      // looks at the link itself, so a link to a parent folder cannot send the recursion round in
      // circles.
      directory = e.type == DT_UNKNOWN && ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    // The extension as a path has it: a name that is nothing but ".svg" has none.
    if (regular && e.name.size() > ext.size() &&
        e.name.compare(e.name.size() - ext.size(), ext.size(), ext) == 0)
      out.push_back({path, name_prefix + e.name});
    else if (directory && recursive)
      collect_files(path, name_prefix + e.name + "/", ext, true, out);
  }
}

// Files under folder/sub ending in ext, sorted by path so that every run reads them in the same order.
std::vector<ContentFile> list_files(const fs::path& folder, const char* sub, const char* ext,
                                    bool recursive) {
  std::vector<ContentFile> out;
  const fs::path dir = folder / sub;
  std::error_code ec;
  // An absent subfolder is an empty list, not a problem, so content without, say, animations loads
  // quietly.
  if (!fs::is_directory(dir, ec)) return out;
  collect_files(dir.string(), fs::path(sub).generic_string() + "/", ext, recursive, out);
  return out;
}

// Reports keys of an object that the format does not have.
template <class Report>
void unknown_keys(const json& j, std::initializer_list<std::string_view> known, Report report) {
  // Call it only with an object: for an array, items() gives the indices as keys and each would be
  // reported.
  for (const auto& [key, _] : j.items())
    if (std::find(known.begin(), known.end(), key) == known.end()) report(key);
}

}  // namespace

// Documents that have been read but not built. Each holds its own tree and points to the object to
// fill, which one of the content's maps owns: prefab is set for templates and scenes, controller
// for controllers, and the other is null. The targets are allocated one by one, so adding names to
// the maps does not move them.
struct Content::Pending {
  struct Document {
    std::string file;
    json tree;
    Prefab* prefab = nullptr;
    AnimController* controller = nullptr;
  };
  std::vector<Document> templates;
  std::vector<Document> scenes;
  std::vector<Document> controllers;
};

Content::Content() : pending_(std::make_unique<Pending>()) {}
// Defined here, where Pending is complete, because the unique_ptr that owns it cannot be destroyed
// with only a forward declaration.
Content::~Content() = default;

void Content::problem(std::string file, std::string object, std::string field, std::string message) {
  problems_.push_back({std::move(file), std::move(object), std::move(field), std::move(message)});
}

// --- Lookups ---

namespace {
// Gives the object the map owns, or null for an unknown name. The maps must accept a string_view
// as a key to search by, without building a string.
template <class Map>
auto lookup(const Map& map, std::string_view name) -> decltype(map.begin()->second.get()) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second.get();
}
}  // namespace

const Prefab* Content::template_by_id(std::string_view id) const {
  return lookup(templates_, id);
}
const Prefab* Content::scene(std::string_view name) const {
  return lookup(scenes_, name);
}
const AudioClip* Content::clip(std::string_view name) const {
  return lookup(clips_, name);
}
const Image* Content::image(std::string_view name) const {
  return lookup(images_, name);
}
const AnimController* Content::controller(std::string_view name) const {
  return lookup(controllers_, name);
}

std::string Content::first_scene() const {
  // The configured name is returned even when no such scene was loaded; load reports that case.
  // Without one, the scene read first is used, which for a folder is the first by file name.
  if (!first_scene_.empty()) return first_scene_;
  return scene_order_.empty() ? std::string() : scene_order_.front()->id;
}

std::vector<std::string> Content::scene_names() const {
  std::vector<std::string> out;
  for (const Prefab* p : scene_order_) out.push_back(p->id);
  return out;
}

std::vector<AudioClip*> Content::clips() {
  std::vector<AudioClip*> out;
  for (auto& [_, c] : clips_) out.push_back(c.get());
  return out;
}

std::vector<Image*> Content::images() {
  std::vector<Image*> out;
  for (auto& [_, i] : images_) out.push_back(i.get());
  return out;
}

void Content::attach(World& world) const {
  // The world keeps a callback holding this and the address of settings_, so the content must stay
  // alive and in place for as long as the world uses them.
  world.set_scene_source([this](const std::string& name) { return scene(name); });
  world.services().settings = &settings_;
}

AudioClip& Content::add_clip(const std::string& name, double length) {
  // A known name is updated in place, so pointers to the clip handed out earlier stay valid and
  // see the new length. The file is left as it was; callers set it themselves.
  auto& slot = clips_[name];
  if (!slot) slot = std::make_unique<AudioClip>();
  slot->name = name;
  slot->length = length;
  return *slot;
}

Image& Content::add_image(const std::string& name, float width, float height) {
  auto& slot = images_[name];
  if (!slot) slot = std::make_unique<Image>();
  slot->name = name;
  slot->width = width;
  slot->height = height;
  return *slot;
}

// --- The folder ---

bool Content::load(const fs::path& folder) {
  // Only a folder that does not exist makes the result false. Unreadable files, malformed
  // documents and even the lack of any scene still give true, so callers must look at the problems
  // too.
  folder_ = folder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    problem(folder.string(), "", "", "not a content folder (no such directory)");
    return false;
  }
  // Clips and images first: documents refer to them by name.
  read_sounds(folder);
  read_art(folder);

  // Reads each file whole and hands the text to the given member function with the name relative
  // to the folder, which is how problems refer to it. An unreadable file is reported and the rest
  // still go ahead.
  auto read_each = [&](const std::vector<ContentFile>& files,
                       void (Content::*read)(std::string_view, const std::string&)) {
    for (const ContentFile& f : files) {
      std::string text;
      if (!read_file_head(f.path, text, kWholeFile)) {
        problem(f.name, "", "", "cannot read the file");
        continue;
      }
      (this->*read)(text, f.name);
    }
  };
  using Reader = void (Content::*)(std::string_view, const std::string&);
  const std::pair<const char*, Reader> top_files[] = {{"game.json", &Content::read_game},
                                                      {"settings.json", &Content::load_settings_from_string}};
  // Both files are optional: one that does not exist is passed over without a problem.
  for (const auto& [name, read] : top_files)
    if (fs::exists(folder / name, ec)) read_each({{(folder / name).string(), name}}, read);
  // These three only register names and queue trees. The single build after them lets a document
  // name things from files read later.
  read_each(list_files(folder, "anim", ".json", true), &Content::read_controllers);
  read_each(list_files(folder, "templates", ".json", true), &Content::read_templates);
  read_each(list_files(folder, "scenes", ".json", false), &Content::read_scene);
  build();

  // Only possible after the scenes are read. A scene refused for its size counts as absent here,
  // so it can lead to this second problem.
  if (!first_scene_.empty() && !scene(first_scene_))
    problem(game_file_, "", "first_scene", "no scene named \"" + first_scene_ + "\"");
  if (scene_order_.empty()) problem("scenes", "", "", "no scene in the content");
  return true;
}

void Content::read_sounds(const fs::path& folder) {
  // WAV as the sound generator writes them; Ogg Vorbis where a build packed them smaller.
  for (const char* ext : {".wav", ".ogg"})
    for (const ContentFile& f : list_files(folder, "sounds", ext, false)) {
      // The name drops folder and extension: sounds/pop.wav becomes "pop". With pop.ogg beside it
      // both share one clip, and the Ogg file wins because it is read second.
      const std::string stem = fs::path(f.name).stem().string();
      AudioClip& clip = add_clip(stem, 0);
      clip.file = f.name;
      WavInfo info;
      if (std::string_view(ext) == ".wav") {
        // The header and its chunks only: a WAV file is large.
        std::ifstream in(f.path, std::ios::binary);
        info = read_wav_info(in);
      } else {
        // An Ogg file is small, and its length is in its last page: read whole.
        std::string bytes;
        const bool read = read_file_head(f.path, bytes, kWholeFile);
        // Created only after the read, since resizing the string would leave its pointers
        // dangling.
        BytesStreamBuf buffer(bytes);
        std::istream in(&buffer);
        // Puts the stream in the same state as a file stream that could not be opened, which the
        // WAV branch passes on in that case.
        if (!read) in.setstate(std::ios::failbit);
        info = read_ogg_info(in);
      }
      clip.length = info.length;
      // The clip is already registered, so a bad header costs it its length but references to its
      // name still resolve.
      if (!info.error.empty()) problem(f.name, clip.name, "", info.error);
    }
}

void Content::read_art(const fs::path& folder) {
  constexpr size_t kHead = 4096;
  for (const ContentFile& f : list_files(folder, "art", ".svg", true)) {
    // For art/animals/cat.svg, 19 characters long, this takes 11 from position 4: "animals/cat".
    // The listing guarantees both the prefix and the ending, so the subtraction cannot go below
    // zero.
    std::string name = f.name.substr(4, f.name.size() - 8);  // without "art/" and ".svg"
    // The size is on the root element: the head of the file is enough, unless a long prologue hides it.
    auto unreadable = [&] {
      problem(f.name, name, "", "cannot read the file");
      // Registered at 1 by 1 all the same, so that documents naming the picture do not each add a
      // problem of their own.
      add_image(name, 1, 1).file = f.name;
    };
    std::string text;
    if (!read_file_head(f.path, text, kHead)) {
      unreadable();
      continue;
    }
    SvgInfo info = read_svg_info(text);
    // Fewer bytes than the head size mean the whole file has been seen already, and reading again
    // would change nothing. Only a full head can have cut off the root element.
    if (!info.error.empty() && text.size() == kHead) {
      if (!read_file_head(f.path, text, kWholeFile)) {
        unreadable();
        continue;
      }
      info = read_svg_info(text);
    }
    add_image(name, info.width, info.height).file = f.name;
    if (!info.error.empty()) problem(f.name, name, "", info.error);
  }
}

// --- Documents, first pass: names ---

namespace {

// Parses a document; reports malformed JSON with its line and column.
bool parse(std::string_view text, const std::string& file, json& out, std::vector<Problem>& problems) {
  if (const std::optional<JsonTextError> error = read_json_text(text, out)) {
    const std::string& what = error->what;
    if (error->malformed) {
      // nlohmann's text reads "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>".
      const size_t column = what.find("column ");
      const size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
      const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
      problems.push_back(
          {file, "", "", "malformed JSON at " + line_column(text, error->byte) + ": " + reason});
    } else {
      // Well-formed text the reader still cannot hold, such as a number past the double range ("1e400").
      const size_t bracket = what.find("] ");
      problems.push_back(
          {file, "", "",
           "unreadable JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2))});
    }
    return false;
  }
  // The parser sets no such limit itself. Checking here spares the code that later expands and
  // builds the tree from meeting arbitrary nesting.
  if (json_depth(out) > kMaxJsonDepth) {
    problems.push_back({file, "", "", "values nested more than " + std::to_string(kMaxJsonDepth) + " deep"});
    return false;
  }
  return true;
}

}  // namespace

void Content::load_game_from_string(std::string_view text, const std::string& file) {
  // Needs no build, as nothing is queued. Whether first_scene exists is checked only by load.
  read_game(text, file);
}

void Content::load_scene_from_string(std::string_view text, const std::string& file) {
  read_scene(text, file);
  // Builds at once, so names that a later call will add are not yet there to be found.
  build();
}

void Content::load_templates_from_string(std::string_view text, const std::string& file) {
  read_templates(text, file);
  build();
}

void Content::load_settings_from_string(std::string_view text, const std::string& file) {
  // The settings are replaced as a whole but at the same address, so a world attached earlier sees
  // the new ones.
  settings_ = read_settings(text, file, problems_);
}

void Content::load_controllers_from_string(std::string_view text, const std::string& file) {
  read_controllers(text, file);
  // Images named by the states are looked up during this call, so they must have been added before
  // it.
  build();
}

void Content::read_game(std::string_view text, const std::string& file) {
  json doc;
  if (!parse(text, file, doc, problems_)) return;
  if (!doc.is_object()) {
    problem(file, "", "", "expected an object, found " + json_kind(doc));
    return;
  }
  // Kept for load, which reports an unknown first scene against this file once all scenes are
  // read.
  game_file_ = file;
  unknown_keys(doc, {"first_scene"}, [&](const std::string& key) { problem(file, "", key, "unknown key"); });
  if (auto it = doc.find("first_scene"); it != doc.end()) {
    if (it->is_string())
      first_scene_ = it->get<std::string>();
    else
      problem(file, "", "first_scene", "expected a string, found " + json_kind(*it));
  }
}

void Content::read_scene(std::string_view text, const std::string& file) {
  json doc;
  if (!parse(text, file, doc, problems_)) return;
  if (!doc.is_object()) {
    problem(file, "", "", "expected {\"scene\": NAME, \"objects\": [...]}, found " + json_kind(doc));
    return;
  }
  unknown_keys(doc, {"scene", "objects"},
               [&](const std::string& key) { problem(file, "", key, "unknown key"); });
  // The file name is the fallback: scenes/home.json without a "scene" key is named "home".
  std::string name = fs::path(file).stem().string();
  if (auto it = doc.find("scene"); it != doc.end()) {
    if (it->is_string())
      name = it->get<std::string>();
    else
      problem(file, "", "scene", "expected a string, found " + json_kind(*it));
  }
  // A scene is not repeated, but its template-list patterns expand as templates' do.
  const size_t scene_bytes = expansion_bytes(doc);
  // Compared with what is left rather than by adding, so a huge size cannot wrap round. The
  // subtraction stays at zero or above because expansion_used_ grows only after such a check. With
  // a limit of 100 and 90 used, for example, a scene of 10 passes and one of 11 does not.
  if (scene_bytes > kMaxFileExpansionBytes || scene_bytes > kMaxContentExpansionBytes - expansion_used_) {
    const bool whole = scene_bytes <= kMaxFileExpansionBytes;
    problem(file, name, "",
            whole ? "the content expands to " + megabytes(expansion_used_ + scene_bytes) +
                        " in all with this scene, more than the " +
                        std::to_string(kMaxContentExpansionBytes >> 20) +
                        " MB the whole content may take; the scene is left out"
                  : "the scene expands to " + megabytes(scene_bytes) + ", more than the " +
                        std::to_string(kMaxFileExpansionBytes >> 20) +
                        " MB a file may take; the scene is left out");
    return;
  }
  // One map serves all kinds of names, and the prefix lets a scene and a template share a name.
  // The first definition wins. As the size check comes earlier, a scene refused for its size does
  // not reserve its name.
  auto [at, fresh] = defined_in_.emplace("scene:" + name, file);
  if (!fresh) {
    problem(file, name, "scene", "duplicate scene name (also in " + at->second + ")");
    return;
  }
  expansion_used_ += scene_bytes;
  auto& slot = scenes_[name];
  slot = std::make_unique<Prefab>();
  slot->id = name;
  slot->file = file;
  // Keeps the order of reading, which the name map does not record and first_scene depends on.
  scene_order_.push_back(slot.get());
  auto objects = doc.find("objects");
  // Without "objects" the scene is queued as an empty one. The array is moved rather than copied,
  // so doc must not be used for it afterwards.
  pending_->scenes.push_back(
      {file, objects == doc.end() ? json::array() : std::move(*objects), slot.get(), nullptr});
}

void Content::read_templates(std::string_view text, const std::string& file) {
  json doc;
  if (!parse(text, file, doc, problems_)) return;
  // For a root that is not an object the end iterator stands for "not found", so one test covers a
  // wrong root, an absent key and a value that is not an array.
  auto list = doc.is_object() ? doc.find("templates") : doc.end();
  if (list == doc.end() || !list->is_array()) {
    problem(file, "", "templates", "expected {\"templates\": [...]}");
    return;
  }
  unknown_keys(doc, {"templates"}, [&](const std::string& key) { problem(file, "", key, "unknown key"); });
  size_t file_bytes = 0;  // what this file's entries expand to, so far
  for (size_t e = 0; e < list->size(); ++e) {
    const json& entry = (*list)[e];
    const std::string where = "templates[" + std::to_string(e) + "]";
    auto id = entry.is_object() ? entry.find("id") : entry.end();
    if (!entry.is_object() || id == entry.end() || !id->is_string()) {
      problem(file, where, "id", "a template needs {\"id\": \"...\", \"root\": NODE}");
      continue;
    }
    unknown_keys(entry, {"id", "repeat", "root"},
                 [&](const std::string& key) { problem(file, id->get<std::string>(), key, "unknown key"); });
    long long repeat = -1;  // -1: a single template, no substitution
    if (auto r = entry.find("repeat"); r != entry.end()) {
      // Only JSON integers count, so 3.0 is refused. An unsigned value too large for long long
      // turns negative in the conversion and is refused as well.
      if (!r->is_number_integer() || r->get<long long>() < 0 || r->get<long long>() > kMaxRepeat) {
        problem(file, id->get<std::string>(), "repeat",
                "expected a count from 0 to " + std::to_string(kMaxRepeat));
        continue;
      }
      repeat = r->get<long long>();
    }
    // A repeat of 0 is valid and makes no templates, while an entry without the key makes one. A
    // repeat of 3 makes copies with the indices 0, 1 and 2.
    const long long count = repeat < 0 ? 1 : repeat;
    // Every copy is counted before any is made: the entry, the file and the whole content each have a bound.
    const size_t entry_bytes = (expansion_bytes(entry) + kCopyBytes) * static_cast<size_t>(count);
    // This bound is for repeated entries only; a single large template has to meet just the file
    // and content limits below. Going over it skips this entry alone.
    if (repeat > 0 && entry_bytes > kMaxEntryExpansionBytes) {
      problem(file, id->get<std::string>(), "repeat",
              "expands to " + megabytes(entry_bytes) + ", more than the " +
                  std::to_string(kMaxEntryExpansionBytes >> 20) + " MB an entry may take");
      continue;
    }
    if (entry_bytes > kMaxFileExpansionBytes - file_bytes) {
      problem(file, id->get<std::string>(), "",
              "the file's templates expand to " + megabytes(file_bytes + entry_bytes) +
                  " up to this entry, more than the " + std::to_string(kMaxFileExpansionBytes >> 20) +
                  " MB a file may take; this entry and the " + std::to_string(list->size() - e - 1) +
                  " after it are left out");
      // Unlike a fault in one entry, a full budget ends the file, even if a smaller entry further
      // on would fit. Of 10 entries, failing at index 3 leaves out that one and the 6 after it.
      break;
    }
    if (entry_bytes > kMaxContentExpansionBytes - expansion_used_) {
      problem(file, id->get<std::string>(), "",
              "the content expands to " + megabytes(expansion_used_ + entry_bytes) +
                  " in all up to this entry, more than the " +
                  std::to_string(kMaxContentExpansionBytes >> 20) +
                  " MB the whole content may take; this entry and the " +
                  std::to_string(list->size() - e - 1) + " after it are left out");
      break;
    }
    file_bytes += entry_bytes;
    // Charged for the whole entry before any copy is made, so copies later dropped as duplicates
    // still count.
    expansion_used_ += entry_bytes;
    auto root = entry.find("root");
    for (long long i = 0; i < count; ++i) {
      json variant = repeat < 0 ? entry : substitute_index_tree(entry, static_cast<int>(i));
      // Taken from the substituted copy, since each copy needs an id of its own. If substitution
      // leaves the id unchanged, the first copy is kept and every later one is reported as a
      // duplicate.
      const std::string tid = variant["id"].get<std::string>();
      auto [at, fresh] = defined_in_.emplace("template:" + tid, file);
      if (!fresh) {
        problem(file, tid, "id", "duplicate template id (also in " + at->second + ")");
        continue;
      }
      auto& slot = templates_[tid];
      slot = std::make_unique<Prefab>();
      slot->id = tid;
      slot->file = file;
      if (root == entry.end()) {
        // Still one (empty) node, so that instantiating it is safe.
        problem(file, tid, "root", "a template needs a root node");
        slot->nodes.emplace_back().name = tid;
        continue;
      }
      pending_->templates.push_back({file, std::move(variant["root"]), slot.get(), nullptr});
    }
  }
}

void Content::read_controllers(std::string_view text, const std::string& file) {
  json doc;
  if (!parse(text, file, doc, problems_)) return;
  auto list = doc.is_object() ? doc.find("controllers") : doc.end();
  if (list == doc.end() || !list->is_array()) {
    problem(file, "", "controllers", "expected {\"controllers\": [...]}");
    return;
  }
  unknown_keys(doc, {"controllers"}, [&](const std::string& key) { problem(file, "", key, "unknown key"); });
  for (size_t e = 0; e < list->size(); ++e) {
    json& entry = (*list)[e];
    auto name = entry.is_object() ? entry.find("name") : entry.end();
    if (!entry.is_object() || name == entry.end() || !name->is_string()) {
      problem(file, "controllers[" + std::to_string(e) + "]", "name", "a controller needs a name");
      continue;
    }
    const std::string n = name->get<std::string>();
    auto [at, fresh] = defined_in_.emplace("controller:" + n, file);
    if (!fresh) {
      problem(file, n, "name", "duplicate controller name (also in " + at->second + ")");
      continue;
    }
    auto& slot = controllers_[n];
    slot = std::make_unique<AnimController>();
    slot->name = n;
    // The tree moves into the queue, so the name iterator, which points into the entry, is of no
    // use after this.
    pending_->controllers.push_back({file, std::move(entry), nullptr, slot.get()});
  }
}

// --- Second pass: building ---

namespace {

// An unknown name leaves out untouched, so the state keeps the kind it had.
bool effect_kind(const std::string& name, AnimEffect::Kind& out) {
  static const std::pair<const char*, AnimEffect::Kind> kinds[] = {
      {"none", AnimEffect::Kind::None},   {"wiggle", AnimEffect::Kind::Wiggle},
      {"pulse", AnimEffect::Kind::Pulse}, {"blink", AnimEffect::Kind::Blink},
      {"bob", AnimEffect::Kind::Bob},     {"spin", AnimEffect::Kind::Spin}};
  for (auto& [n, k] : kinds)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

using ReportFn = std::function<void(const std::string& field, const std::string& message)>;

void read_events(const std::string& field, const json& v, AnimState& state, const ReportFn& report) {
  if (!v.is_array()) {
    report(field, "expected an array of events, found " + std::string(json_kind(v)));
    return;
  }
  for (size_t k = 0; k < v.size(); ++k) {
    const json& ev = v[k];
    const std::string where = field + "[" + std::to_string(k) + "]";
    if (!ev.is_object()) {
      report(where, "expected an object, found " + json_kind(ev));
      continue;
    }
    AnimEvent e;
    // A bad value does not end the loop, so one run reports all the faults of an event; the event
    // itself is then dropped. An unknown key is reported but does not cost the event.
    bool good = true;
    for (const auto& [key, x] : ev.items()) {
      const std::string f = where + "." + key;
      if (key == "time") {
        if (x.is_number() && x.get<double>() >= 0) {
          e.time = x.get<double>();
        } else {
          report(f, "expected a number of seconds from the state's start, found " + json_kind(x));
          good = false;
        }
      } else if (key == "method" || key == "class") {
        if (x.is_string() && !x.get<std::string>().empty()) {
          (key == "method" ? e.method : e.class_name) = x.get<std::string>();
        } else {
          report(f, "expected a name, found " + json_kind(x));
          good = false;
        }
      } else if (key == "arg") {
        // Integers are tested first because is_number holds for them too: 3 is stored as a long
        // long and 3.0 as a double.
        if (x.is_number_integer())
          e.argument = x.get<long long>();
        else if (x.is_number())
          e.argument = x.get<double>();
        else if (x.is_boolean())
          e.argument = x.get<bool>();
        else if (x.is_string())
          e.argument = x.get<std::string>();
        else {
          report(f, "expected a number, true or false, or a text, found " + json_kind(x));
          good = false;
        }
      } else {
        report(f, "unknown key");
      }
    }
    if (e.method.empty()) {
      // If the key is there, its value was empty or of the wrong type and has been reported in the
      // loop, so only an absent key is reported here.
      if (!ev.contains("method")) report(where + ".method", "an event needs a method");
      continue;
    }
    if (!good) continue;
    // Some behaviour class must have the method; which object it reaches the scene check sees.
    const ClassInfo* named = e.class_name.empty() ? nullptr : Registry::instance().find(e.class_name);
    bool found = false;
    if (!e.class_name.empty()) {
      found = named && named->method(e.method);
    } else {
      // With no class named, one class having the method is enough, whichever it is.
      for (const ClassInfo* cls : Registry::instance().all())
        if (cls->method(e.method)) found = true;
    }
    if (!found) {
      report(where + ".method", "state \"" + state.name + "\" calls " + e.method +
                                    ", a method no behaviour class" +
                                    (e.class_name.empty() ? std::string()
                                     : named              ? " " + e.class_name
                                                          : " (unknown class " + e.class_name + ")") +
                                    " has");
      continue;
    }
    state.events.push_back(std::move(e));
  }
}

void check_event_times(const std::string& where, AnimState& state, const ReportFn& report) {
  // A looping state's end is the next loop's start: an event there belongs at 0.
  std::erase_if(state.events, [&](const AnimEvent& e) {
    // With a length of 2, an event at 2 is kept in a state that plays once but dropped from a
    // looping one; an event at 2.1 is dropped from both. A looping state of length 0 keeps all its
    // events, as each would otherwise lie past its end.
    const bool past = state.loop ? e.time >= state.length && state.length > 0 : e.time > state.length;
    if (past)
      report(where + ".events", "state \"" + state.name + "\": the event calling " + e.method + " at " +
                                    std::to_string(e.time) + " s lies past the state's length of " +
                                    std::to_string(state.length) + " s");
    return past;
  });
  // Stable, so events at the same time keep the order in which they were written.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

void build_controller(const Content& content, const std::string& file, const json& j, AnimController& c,
                      std::vector<Problem>& problems) {
  auto report = [&](const std::string& field, const std::string& message) {
    problems.push_back({file, c.name, field, message});
  };
  auto wrong = [&](const std::string& field, const char* expected, const json& v) {
    report(field, std::string("expected ") + expected + ", found " + json_kind(v));
  };
  unknown_keys(j, {"name", "states", "transitions"},
               [&](const std::string& key) { report(key, "unknown key"); });

  auto states = j.find("states");
  if (states == j.end() || !states->is_array() || states->empty()) {
    report("states", "a controller needs an array of at least one state");
  } else {
    for (size_t i = 0; i < states->size(); ++i) {
      const json& s = (*states)[i];
      const std::string where = "states[" + std::to_string(i) + "]";
      if (!s.is_object()) {
        wrong(where, "an object", s);
        continue;
      }
      AnimState state;
      // Keys come in sorted order, so "events" turns up before both "length" and "name". It is
      // only remembered here, as a pointer into j, and read after the loop.
      const json* events = nullptr;
      for (const auto& [key, v] : s.items()) {
        const std::string field = where + "." + key;
        if (key == "name") {
          if (v.is_string())
            state.name = v.get<std::string>();
          else
            wrong(field, "a string", v);
        } else if (key == "length") {
          if (v.is_number() && v.get<double>() >= 0)
            state.length = v.get<double>();
          else
            wrong(field, "a number of seconds", v);
        } else if (key == "loop") {
          if (v.is_boolean())
            state.loop = v.get<bool>();
          else
            wrong(field, "true or false", v);
        } else if (key == "next") {
          if (v.is_string())
            state.next = v.get<std::string>();
          else
            wrong(field, "a state name", v);
        } else if (key == "image") {
          if (!v.is_string()) {
            wrong(field, "an image name", v);
          } else {
            // An unknown image is reported and left null; the state is kept without it.
            state.image = content.image(v.get<std::string>());
            if (!state.image) report(field, "no image named \"" + v.get<std::string>() + "\"");
          }
        } else if (key == "events") {
          events = &v;  // read once the state's name is known, for the messages
        } else if (key == "effect") {
          if (!v.is_object()) {
            wrong(field, "an object", v);
            continue;
          }
          for (const auto& [ekey, ev] : v.items()) {
            const std::string efield = field + "." + ekey;
            if (ekey == "kind") {
              if (!ev.is_string() || !effect_kind(ev.get<std::string>(), state.effect.kind))
                wrong(efield, "none, wiggle, pulse, blink, bob or spin", ev);
            } else if (ekey == "amount") {
              if (ev.is_number())
                state.effect.amount = json_float(ev);
              else
                wrong(efield, "a number", ev);
            } else if (ekey == "period") {
              if (ev.is_number() && ev.get<double>() > 0)
                state.effect.period = json_float(ev);
              else
                wrong(efield, "a positive number of seconds", ev);
            } else {
              report(efield, "unknown key");
            }
          }
        } else {
          report(field, "unknown key");
        }
      }
      if (events) read_events(where + ".events", *events, state, report);
      // Has to follow the key loop and read_events, as it compares the events with the final
      // length and loop flag.
      check_event_times(where, state, report);
      // A state with a bad field is still kept, with the default in that field; only an unnamed or
      // duplicate one is left out. This way transitions to it do not add problems of their own.
      if (state.name.empty())
        report(where + ".name", "a state needs a name");
      else if (c.state_index(state.name) >= 0)
        report(where + ".name", "duplicate state \"" + state.name + "\"");
      else
        c.states.push_back(std::move(state));
    }
    // Checked once all states are in, because next may name one further down the list.
    for (size_t i = 0; i < c.states.size(); ++i)
      if (!c.states[i].next.empty() && c.state_index(c.states[i].next) < 0)
        report("states[" + std::to_string(i) + "].next", "no state named \"" + c.states[i].next + "\"");
  }

  auto transitions = j.find("transitions");
  if (transitions == j.end()) return;
  if (!transitions->is_array()) {
    wrong("transitions", "an array", *transitions);
    return;
  }
  for (size_t i = 0; i < transitions->size(); ++i) {
    const json& t = (*transitions)[i];
    const std::string where = "transitions[" + std::to_string(i) + "]";
    if (!t.is_object()) {
      wrong(where, "an object", t);
      continue;
    }
    AnimTransition tr;
    bool good = true;
    for (const auto& [key, v] : t.items()) {
      const std::string field = where + "." + key;
      // Picks the string that one of the four text keys fills, so they share a single type check;
      // null sends the key on to the remaining cases.
      std::string* text = key == "from"      ? &tr.from
                          : key == "to"      ? &tr.to
                          : key == "trigger" ? &tr.trigger
                          : key == "flag"    ? &tr.flag
                                             : nullptr;
      if (text) {
        if (v.is_string()) {
          *text = v.get<std::string>();
        } else {
          wrong(field, "a string", v);
          good = false;
        }
      } else if (key == "value") {
        if (v.is_boolean()) {
          tr.flag_value = v.get<bool>();
        } else {
          wrong(field, "true or false", v);
          good = false;
        }
      } else {
        report(field, "unknown key");
      }
    }
    // An empty from is accepted without a check; a name that is given must exist.
    if (!tr.from.empty() && c.state_index(tr.from) < 0) {
      report(where + ".from", "no state named \"" + tr.from + "\"");
      good = false;
    }
    // No unnamed state was kept above, so an absent or empty "to" fails this lookup just as an
    // unknown name does.
    if (c.state_index(tr.to) < 0) {
      report(where + ".to",
             tr.to.empty() ? "a transition needs a state to go to" : "no state named \"" + tr.to + "\"");
      good = false;
    }
    // True when both are empty or both are given: a trigger "tap" together with a flag "open" is
    // refused, and either one alone passes.
    if (tr.trigger.empty() == tr.flag.empty()) {
      report(where, "a transition needs either a trigger or a flag");
      good = false;
    }
    // Unlike a state, a transition with any bad value is dropped whole. An unknown key alone does
    // not drop it.
    if (good) c.transitions.push_back(std::move(tr));
  }
}

}  // namespace

void Content::build() {
  Pending pending;
  // Takes the queue and leaves an empty one behind, so each call builds only what was read since
  // the last, and the trees are freed when it returns.
  std::swap(pending, *pending_);
  for (auto& d : pending.controllers) build_controller(*this, d.file, d.tree, *d.controller, problems_);
  // Until this loop ends, a template found by its id may still have no nodes, so reading one must
  // not rely on the contents of another. Scenes follow when all are filled.
  for (auto& d : pending.templates) NodeReader(*this, d.file, problems_).read_template(d.tree, *d.prefab);
  for (auto& d : pending.scenes) NodeReader(*this, d.file, problems_).read_scene(d.tree, *d.prefab);
  // Requirements last: a tag requirement looks at templates that may have been built just now.
  for (auto& d : pending.templates) check_requirements(*d.prefab, true);
  for (auto& d : pending.scenes) check_requirements(*d.prefab, false);
  for (auto& d : pending.scenes) check_partners(*d.prefab);
  // Runs after all nodes and controllers are built, since an event's method has to be matched with
  // the objects it can reach. The flag tells templates from scenes.
  for (auto& d : pending.templates) check_anim_events(*d.prefab, true);
  for (auto& d : pending.scenes) check_anim_events(*d.prefab, false);
  // Cycles are looked for last, starting from the templates of this call; scenes are not in the
  // list.
  std::vector<const Prefab*> built;
  for (auto& d : pending.templates) built.push_back(d.prefab);
  check_template_cycles(built, problems_);
}

}  // namespace eng
