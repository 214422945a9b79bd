/*
 * Keeps a log file on disk, fed from two sides: a listener on the engine's log, which records
 * errors and exceptions with their call trace, and explicit entries made through Log, LogWarning
 * and the LogInfinite pair. Init has to come first, as it chooses the path, marks the start of a
 * run and trims old runs; the explicit entries call it themselves when needed. A line is then
 * encrypted if so set, and is either appended by itself or written to a writer held open between
 * LogInfinite and LogInfiniteEnd. The static streamerOpen tells which way applies.
 */
#include "port/logcat_file.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/call_trace.h"
#include "engine/core/engine.h"
#include "engine/core/forget_hooks.h"
#include "engine/formats/base64.h"
#include "engine/formats/cipher.h"
#include "engine/formats/json.h"

namespace {

constexpr const char* kWhere = "LogcatFile";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Sixteen one-byte characters are the 128 bits that an AES-128 key and a CBC initialisation vector
// each need. Control characters and bytes above 0x7E are refused, so characters and bytes count
// the same.
bool Ascii16(const std::string& s) {
  if (s.size() != 16) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// An error's or an exception's call trace, from the code that logged it on (the log's own frames
// and this hook's left out).
std::string TraceOf(eng::LogKind kind) {
  if (kind != eng::LogKind::Error && kind != eng::LogKind::Exception) return {};
  return eng::CallTrace("eng::Log::");
}

// A package name "demo" gives "demo_log.txt"; an empty one gives "LogcatFile_log.txt".
std::string FileName() {
  const std::string& name = LogcatFile::package_name;
  return (name.empty() ? std::string("LogcatFile") : name) + "_log.txt";
}

}  // namespace

// Both texts are checked before either is stored, so a throw leaves the previous pair whole.
void LogcatFile::SetCipher(const std::string& new_key, const std::string& new_iv) {
  if (!Ascii16(new_key) || !Ascii16(new_iv))
    throw std::invalid_argument("The log file's cipher key and IV must be 16 ASCII characters each");
  key = new_key;
  iv = new_iv;
}

bool LogcatFile::LoadSettings(const std::string& file) {
  std::error_code ec;
  // A missing file is no error: the cipher stays as it is and nothing is logged.
  if (!std::filesystem::exists(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto j = eng::TryParseJson(text.str());
  auto refuse = [&](const std::string& why) {
    eng::Log::Error("The log file's settings are refused, the cipher is kept as it was: " + why + ". Culprit: " + file,
                    kWhere);
    return false;
  };
  // The stream test catches a file that exists but could not be opened.
  if (!in || !j || !j->is_object()) return refuse("the file is no JSON object");
  const auto k = j->find("cipher_key");
  const auto v = j->find("cipher_iv");
  if (k == j->end() || v == j->end() || !k->is_string() || !v->is_string())
    return refuse("\"cipher_key\" and \"cipher_iv\" must both be texts");
  // Tested here as well, so that bad settings end in a logged refusal and not in SetCipher's
  // exception.
  if (!Ascii16(k->get<std::string>()) || !Ascii16(v->get<std::string>()))
    return refuse("\"cipher_key\" and \"cipher_iv\" must be 16 ASCII characters each");
  SetCipher(k->get<std::string>(), v->get<std::string>());
  return true;
}

void LogcatFile::RegisterStartHook() { eng::Log::AddStartHook(&LogcatFile::OnRunTimeMethodLoad); }

std::string LogcatFile::TimeText(std::time_t t) {
  std::tm tm{};
  // Fills the caller's own structure, unlike std::localtime, whose result is shared.
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
  return buf;
}

void LogcatFile::Init() {
  // Does nothing on a second call, so a run gets one separator and one listener.
  if (!EnableLogcat || isInit) return;
  path = FileName();
  eng::Log::Info("<color=#FFFF33>Log Path: " + eng::engine().files().FullPath(path) + "</color>", kWhere);
  // Needs the path set above. HandleLog ignores what is logged until isInit is set at the end.
  LogCatCountCheck();
  // A listener left from before is taken off first, or each error would be written twice.
  if (_listener) eng::Log::RemoveListener(_listener);
  _listener = eng::Log::AddListener([](const eng::LogEntry& e) { HandleLog(e.message, TraceOf(e.kind), e.kind); });
  isInit = true;
}

// Starts a run in the file with a marked line, then drops the oldest runs when there are more than
// logCountLimit. A run reaches from its mark to the next one.
void LogcatFile::LogCatCountCheck() {
  logMarkLineIndex.clear();
  logMarkLineIndex.reserve(8);
  logCount = 0;
  eng::Log::Info(logMark, kWhere);
  const eng::Files& files = eng::engine().files();
  const std::string separator = TimeText(std::time(nullptr)) + "\t" + logMark;
  // Asked before the append, which would create the file; a new file has no older runs to trim.
  const bool existed = files.Exists(path);
  // Written directly and so never encrypted: the search below must find the mark in an encrypted
  // log too.
  files.AppendLine(path, separator);
  if (!existed || !EnableLimit) return;

  const std::string text = files.ReadText(path).value_or("");
  std::vector<std::string> pieces;
  size_t start = 0;
  // Runs one step past the end, so that a last line without a line break is stored as well. "\r\n"
  // yields an extra empty piece, which the later loops skip.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].empty() && pieces[i].find(logMark) != std::string::npos) {
      ++logCount;
      logMarkLineIndex.push_back(static_cast<int>(i));
    }
  if (logCount <= logCountLimit) return;
  std::string kept;
  // With 5 marks and a limit of 3 the copy starts at index 5 - 3 = 2, the third mark, and keeps
  // runs 3, 4 and 5, the current one included.
  for (size_t i = static_cast<size_t>(logMarkLineIndex[static_cast<size_t>(logCount - logCountLimit)]);
       i < pieces.size(); ++i)
    if (!pieces[i].empty()) kept += pieces[i] + "\n";
  // Rewritten in one step: a failure leaves the previous file as it was.
  files.AtomicReplace(path, std::vector<uint8_t>(kept.begin(), kept.end()));
}

// Takes just errors and exceptions. Log and LogWarning also send their text to the engine's log,
// as information or a warning, and would otherwise be written twice.
void LogcatFile::HandleLog(const std::string& message, const std::string& stackTrace, eng::LogKind kind) {
  const char* prefix = kind == eng::LogKind::Error       ? "[ERROR]"
                       : kind == eng::LogKind::Exception ? "[EXCEPTION]"
                                                         : nullptr;
  if (!prefix || !isInit) return;
  std::string line = TimeText(std::time(nullptr)) + "\t" + prefix + message + stackTrace;
  if (isEncrypt) line = Encrypt(line);
  // An error ends a held stretch: its line goes out through the held writer, after the lines
  // before it, and closing pushes them all to the file.
  if (streamerOpen) {
    streamerOpen = false;
    _WriteHeld(line);
    _CloseHeld();
    return;
  }
  try {
    _Append(line);
  } catch (const std::exception&) {
    // a line that cannot be appended is dropped; the game goes on
  }
}

std::string LogcatFile::_FormLine(std::time_t t, const std::string& logEntry, const std::string& memberName,
                                  int lineNumber) {
  std::string line = TimeText(t) + "\t";
  if (lineNumber != -1) line += std::to_string(lineNumber) + "\t";
  if (!memberName.empty()) line += memberName + "\t";
  return line + logEntry;
}

void LogcatFile::WriteLog(const std::string& logEntry, bool avoidEncrypt, const std::string& memberName,
                          int lineNumber) {
  std::string line = _FormLine(std::time(nullptr), logEntry, memberName, lineNumber);
  if (isEncrypt && !avoidEncrypt) line = Encrypt(line);
  _Append(line);
}

namespace {

// Steps common to the explicit entries; false when nothing is to be written.
bool Ready(const std::string& logEntry, const std::string& memberName, int lineNumber) {
  if (!LogcatFile::EnableLogcat) return false;
  if (!LogcatFile::isInit) LogcatFile::Init();
  // Checked after Init, so even an empty entry gets the log file started.
  if (logEntry.empty()) {
    eng::Log::Info("<color=#F0000>LogToFile value is null, callMember is: " + memberName +
                       ", inLine: " + std::to_string(lineNumber) + ".</color>",
                   kWhere);
    return false;
  }
  return true;
}

}  // namespace

void LogcatFile::Log(const std::string& logEntry, bool needDebug, const std::string& memberName, int lineNumber) {
  if (!Ready(logEntry, memberName, lineNumber)) return;
  if (needDebug) eng::Log::Info(logEntry, kWhere);
  // While the writer is held, lines must go through it: its buffer may still hold earlier ones,
  // which a separate append would overtake.
  if (!streamerOpen)
    WriteLog(logEntry, false, memberName, lineNumber);
  else
    _WriteHeld(isEncrypt ? Encrypt(_FormLine(std::time(nullptr), logEntry, memberName, lineNumber))
                         : _FormLine(std::time(nullptr), logEntry, memberName, lineNumber));
}

void LogcatFile::LogWarning(const std::string& logEntry, const std::string& memberName, int lineNumber) {
  if (!Ready(logEntry, memberName, lineNumber)) return;
  eng::Log::Warning(logEntry, kWhere);
  const std::string line = _FormLine(std::time(nullptr), logEntry, memberName, lineNumber);
  if (!streamerOpen)
    WriteLog(logEntry, false, memberName, lineNumber);
  else
    _WriteHeld(isEncrypt ? Encrypt(line) : line);
}

// The first call opens the writer and later ones reuse it, which spares an append for each line of
// a long series.
void LogcatFile::LogInfinite(const std::string& logEntry, const std::string& memberName, int lineNumber) {
  if (!Ready(logEntry, memberName, lineNumber)) return;
  if (!streamerOpen) _OpenHeld();
  eng::Log::Info(logEntry, kWhere);
  const std::string line = _FormLine(std::time(nullptr), logEntry, memberName, lineNumber);
  _WriteHeld(isEncrypt ? Encrypt(line) : line);
}

void LogcatFile::LogInfiniteEnd(const std::string& logEntry, const std::string& memberName, int lineNumber) {
  if (!Ready(logEntry, memberName, lineNumber)) return;
  // With no writer held there is no series to end, and the entry is not written.
  if (!streamerOpen) return;
  streamerOpen = false;
  eng::Log::Info(logEntry, kWhere);
  const std::string line = _FormLine(std::time(nullptr), logEntry, memberName, lineNumber);
  _WriteHeld(isEncrypt ? Encrypt(line) : line);
  _CloseHeld();
}

// Each line is encrypted by itself, so the file can go on growing. The byte order mark goes in
// front of the text before encryption, and DecryptString takes it off again.
std::string LogcatFile::Encrypt(const std::string& text) {
  return eng::Base64Encode(eng::Aes128CbcEncrypt(std::string(kBom) + text, key, iv));
}

std::string LogcatFile::DecryptString(const std::string& cipherText) {
  const std::vector<uint8_t> bytes = eng::Base64Decode(cipherText);
  // Covers an empty input, which decodes to no bytes.
  if (bytes.empty()) throw std::invalid_argument("Value cannot be null or empty. (Parameter 'cipherText')");
  const std::vector<uint8_t> plain = eng::Aes128CbcDecrypt(bytes, key, iv);
  std::string text(plain.begin(), plain.end());
  if (text.compare(0, kBom.size(), kBom) == 0) text.erase(0, kBom.size());
  return text;
}

void LogcatFile::_Append(const std::string& line) { eng::engine().files().AppendLine(path, line); }

void LogcatFile::_OpenHeld() {
  cacheWriter = std::make_unique<std::ofstream>(eng::engine().files().FullPath(path), std::ios::binary | std::ios::app);
  // If opening fails the flag stays off and the writer is dropped; _WriteHeld then skips the line,
  // and the next LogInfinite tries again.
  streamerOpen = static_cast<bool>(*cacheWriter);
  if (!streamerOpen) cacheWriter.reset();
}

void LogcatFile::_WriteHeld(const std::string& line) {
  // '\n' does not flush, so lines may wait in the buffer until _CloseHeld.
  if (cacheWriter) *cacheWriter << line << '\n';
}

void LogcatFile::_CloseHeld() {
  if (cacheWriter) cacheWriter->close();
  cacheWriter.reset();
}

void LogcatFile::OnApplicationQuit() { Quit(); }

// Can be called more than once: the flag and the zeroed listener turn a repeat into a no-op.
void LogcatFile::Quit() {
  if (streamerOpen) {
    streamerOpen = false;
    _CloseHeld();
  }
  if (_listener) eng::Log::RemoveListener(_listener);
  _listener = 0;
}

void LogcatFile::Reset() {
  Quit();
  // Quit closes the writer just when streamerOpen is set; this also releases one whose flag is
  // already off.
  _CloseHeld();
  // Lets the next explicit entry run Init again and choose its path anew.
  isInit = false;
  path.clear();
  logCount = 0;
  logMarkLineIndex.clear();
}

namespace {
// A run that ended without the quit notice leaves the writer held and the hook on the log: both
// belong to the last engine's save folder. The settings stay.
[[maybe_unused]] const bool kLogcatFileForgotten = eng::AddForgetHook(&LogcatFile::Reset);
}  // namespace
