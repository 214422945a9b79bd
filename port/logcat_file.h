#pragma once
// LogcatFile: the log file kept on the device so that errors seen by players can be collected
// later. It copies every error and exception of the engine log into "<package>_log.txt" in the
// persistent data folder (package name unknown: "LogcatFile_log.txt"), with explicit lines that code
// writes on purpose. Each run begins with a separator line and the start of a run cuts the file to
// the last three runs. Lines but the separators are enciphered (AES-128-CBC, Base64) unless
// switched off; the key and IV are settings with a default pair, never written to any log.
#include <cstdint>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"

class LogcatFile : public eng::Component {
 public:
  // ---- settings ----
  static inline bool EnableLogcat = true;
  static inline bool EnableLimit = true;
  static inline int logCountLimit = 3;
  static inline bool isEncrypt = true;
  static constexpr const char* logMark = "[AAAAAAA]========== LogcatFile Once ==========[AAAAAAA]";
  // The application's package name (a phone's; the desktop has none unless set).
  static inline std::string package_name;
  // The cipher's key and IV: 16 ASCII characters each (SetCipher checks them).
  static constexpr const char* kDefaultKey = "QmLogcatKey16chr";
  static constexpr const char* kDefaultIv = "QmLogcatIv16char";
  static inline std::string key = kDefaultKey;
  static inline std::string iv = kDefaultIv;
  // Replaces the pair; throws std::invalid_argument (naming neither value) unless both are 16
  // ASCII characters.
  static void SetCipher(const std::string& new_key, const std::string& new_iv);
  // The settings file (data's "Data/log_file_settings.json": "cipher_key", "cipher_iv"): the pair
  // it names replaces the current one. A missing file keeps the current pair; an unreadable one, or
  // a pair that is not 16 ASCII characters each, is refused with an error naming the file (never
  // the values) and keeps it too. True when the file's pair was taken.
  static bool LoadSettings(const std::string& file);

  // ---- state ----
  static inline std::string path;  // the log file, relative to the persistent data folder
  static inline int logCount = 0;
  static inline std::vector<int> logMarkLineIndex;
  static inline bool isInit = false;
  static inline bool streamerOpen = false;
  static inline std::unique_ptr<std::ofstream> cacheWriter;

  // ---- operations ----
  // The application-start hook (registered by RegisterStartHook): Init.
  static void OnRunTimeMethodLoad() { Init(); }
  static void RegisterStartHook();
  // Sets the path, writes this run's separator (cutting to the last runs) and hooks the engine log.
  static void Init();
  static void LogCatCountCheck();
  // The engine log hook: errors and exceptions only.
  static void HandleLog(const std::string& message, const std::string& stackTrace, eng::LogKind kind);
  // One explicit line, opening and closing the file for it.
  static void WriteLog(const std::string& logEntry, bool avoidEncrypt, const std::string& memberName, int lineNumber);
  // The member name and line default to the caller's (the builtins both our compilers have).
  static void Log(const std::string& logEntry, bool needDebug = false,
                  const std::string& memberName = __builtin_FUNCTION(), int lineNumber = __builtin_LINE());
  static void LogWarning(const std::string& logEntry, const std::string& memberName = "", int lineNumber = -1);
  static void LogInfinite(const std::string& logEntry, const std::string& memberName = "", int lineNumber = -1);
  static void LogInfiniteEnd(const std::string& logEntry, const std::string& memberName = "", int lineNumber = -1);
  static std::string Encrypt(const std::string& text);
  // Throws std::invalid_argument naming "cipherText" when the Base64 decodes to nothing.
  static std::string DecryptString(const std::string& cipherText);
  // The time as a line shows it: 04/05/2024 19:41:07 (local time).
  static std::string TimeText(std::time_t t);
  // The application quits: the held writer is closed and the hook removed.
  void OnApplicationQuit() override;
  static void Quit();
  // Forgets every state (a fresh engine; the settings stay).
  static void Reset();

 private:
  static std::string _FormLine(std::time_t t, const std::string& logEntry, const std::string& memberName, int lineNumber);
  static void _Append(const std::string& line);
  static void _OpenHeld();
  static void _WriteHeld(const std::string& line);
  static void _CloseHeld();
  static inline int _listener = 0;
};
