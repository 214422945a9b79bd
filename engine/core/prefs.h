#pragma once
// Key-value preference store (integer and text keys), saved as a small JSON file in the
// persistent data folder.
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Files;

class Prefs {
 public:
  void Bind(const Files* files, std::string file_name = "prefs.json");
  int GetInt(std::string_view key, int def = 0) const;
  void SetInt(std::string_view key, int v);
  float GetFloat(std::string_view key, float def = 0) const;
  void SetFloat(std::string_view key, float v);
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetString(std::string_view key, std::string_view v);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the store; loading happens on Bind. A file that cannot be read or is not valid is moved
  // aside as "unreadable_<name>_<Unix seconds>.<ext>" (logged with its new name) and the store starts
  // empty; one that cannot even be moved is left alone and the store then never writes over it.
  void Save() const;
  void Load();

 private:
  std::string KeptName() const;
  void _KeepDamagedFile(const std::string& why);

  struct Value {
    enum Kind { Int, Float, String } kind = Int;
    int i = 0;
    float f = 0;
    std::string s;
  };
  std::map<std::string, Value, std::less<>> values_;
  const Files* files_ = nullptr;
  std::string file_ = "prefs.json";
  bool keep_off_disk_ = false;  // the damaged file could not be moved aside
};

}  // namespace eng
