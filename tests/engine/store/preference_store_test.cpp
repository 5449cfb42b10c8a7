/*
 * Checks a key-value store of integers and texts whose writes stay in memory until Save puts them
 * in the file. Most tests write, save or deliberately do not, then reopen the store on the same
 * folder and compare what comes back. Reads see pending writes at once, so only a reopen tells
 * saved values from unsaved ones.
 */
#include "engine/store/preference_store.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "tests/engine/store/temp_dir.h"

namespace eng {
namespace {

using PreferenceEntries = std::vector<std::pair<std::string, PreferenceStore::Value>>;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The old store is closed before the new one opens, so whatever it had not saved is lost and the
  // result comes from the file alone. The caller has to assign the result, as store is null until
  // then.
  std::unique_ptr<PreferenceStore> reopen() {
    store.reset();
    return PreferenceStore::open(dir.path(), log);
  }

  test::TempDir dir;
  Log log;
  // Opened from dir and log, so it is declared after them; it is also destroyed before them, while
  // both still exist.
  std::unique_ptr<PreferenceStore> store = PreferenceStore::open(dir.path(), log);
};

TEST_F(PreferenceStoreTest, SavedValuesComeBackSortedByKey) {
  store->SetInt("kidou", 1);
  store->SetInt("SaveHeart", INT_MIN);
  store->SetInt("max", INT_MAX);
  store->SetString("today_save", "636453504000000000");
  store->SetString("empty", "");
  store->SetString("text", "日本語の\nテキスト");
  store->Save();

  store = reopen();
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "preferences.db"));
  EXPECT_TRUE(store->persistent());
  // Keys are ordered by their bytes, not alphabetically: the capital S of "SaveHeart" sorts before
  // every lower-case letter.
  EXPECT_EQ(store->entries(), (PreferenceEntries{{"SaveHeart", INT_MIN},
                                                 {"empty", std::string()},
                                                 {"kidou", 1},
                                                 {"max", INT_MAX},
                                                 {"text", std::string("日本語の\nテキスト")},
                                                 {"today_save", std::string("636453504000000000")}}));
  EXPECT_TRUE(log.captured().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
  store->SetInt("number", 7);
  store->SetString("word", "hello");
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetInt("missing", 42), 42);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
  // A value of the other type is not converted: "word" holds a text, so the integer read gives the
  // default.
  EXPECT_EQ(store->GetInt("word", -1), -1);
  EXPECT_EQ(store->GetString("number", "x"), "x");
  EXPECT_TRUE(store->HasKey("number"));
  EXPECT_FALSE(store->HasKey("missing"));
  // Writing the other type replaces the key.
  store->SetString("number", "seven");
  EXPECT_EQ(store->GetInt("number", -1), -1);
  EXPECT_EQ(store->GetString("number"), "seven");
}

TEST_F(PreferenceStoreTest, OnlySavedWritesSurviveAReopen) {
  store->SetInt("kidou", 1);
  store->SetInt("SaveHeart", 8);
  store->Save();
  store->SetInt("kidou", 0);  // unsaved change of a saved key
  store->DeleteKey("SaveHeart");
  store->SetString("today_save", "1");       // unsaved new key
  EXPECT_EQ(store->GetInt("kidou", -1), 0);  // reads see unsaved writes
  EXPECT_FALSE(store->HasKey("SaveHeart"));

  // Dropping the store undoes all three unsaved changes: "kidou" is 1 again, "SaveHeart" is back
  // with 8 and "today_save" is gone.
  store = reopen();
  EXPECT_EQ(store->entries(), (PreferenceEntries{{"SaveHeart", 8}, {"kidou", 1}}));

  // The same delete and overwrite as above, this time followed by Save, so the reopened file must
  // show them.
  store->DeleteKey("SaveHeart");
  store->SetInt("kidou", 0);
  store->Save();
  store = reopen();
  EXPECT_EQ(store->entries(), (PreferenceEntries{{"kidou", 0}}));
}

TEST_F(PreferenceStoreTest, DeleteAllClearsTheFileOnSave) {
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->Save();
  // The clear is pending like any other write and keeps its place in the order: on Save, "a" and
  // "b" disappear while "c", written later, stays.
  store->DeleteAll();
  EXPECT_TRUE(store->entries().empty());
  store->SetInt("c", 3);  // written after the clear, so kept
  store->Save();
  store = reopen();
  EXPECT_EQ(store->entries(), (PreferenceEntries{{"c", 3}}));
}

TEST_F(PreferenceStoreTest, KeysAndTextsAreStoredVerbatim) {
  // These would change the statement if they were pasted into SQL text, or act as a quote, a
  // parameter or a wildcard. The empty string is a key like any other.
  const std::vector<std::string> keys = {
      "x'); DROP TABLE preferences; --", "\"quoted\"", "it's", "?1", "%_*", ""};
  for (const auto& key : keys) store->SetString(key, key + "'; DELETE FROM preferences; --");
  store->SetInt("kidou", 1);
  store->Save();
  store = reopen();
  for (const auto& key : keys)
    EXPECT_EQ(store->GetString(key, "absent"), key + "'; DELETE FROM preferences; --");
  EXPECT_EQ(store->GetInt("kidou"), 1);
  // Six odd keys and "kidou" make 7 entries, so no two keys were merged and none was lost.
  EXPECT_EQ(store->entries().size(), keys.size() + 1);
}

TEST(PreferenceStoreMemory, KeepsValuesWithoutAFile) {
  auto store = PreferenceStore::in_memory();
  EXPECT_FALSE(store->persistent());
  store->SetInt("kidou", 1);
  // There is no file to write to, and Save must leave the values readable.
  store->Save();
  EXPECT_EQ(store->GetInt("kidou"), 1);
}

}  // namespace
}  // namespace eng
