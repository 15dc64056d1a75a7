// The persistent typed key-value store shared with the platform shell (SQLite, WAL journal).
// Every write is durable when the call returns; reads see writes of other connections/processes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class ValueType { Int, Float, Bool };

// Hears every write call the game makes (also one that changes nothing).
class SettingsObserver {
 public:
  virtual ~SettingsObserver() = default;
  virtual void settingWritten(std::string_view key, ValueType type, std::string_view value) = 0;
};

class SettingsStore {
 public:
  enum class OpenResult {
    Opened,     // an existing store, or a new one in an empty place
    Recovered,  // a damaged file was moved aside (movedAsidePath()) and a fresh store made
    Failed,     // cannot be opened now (locked, unreadable folder): nothing was overwritten
  };

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (creating when missing) the database file "settings.db" in folder. Mode 0600.
  OpenResult open(const std::string& folder);
  // A private store in memory (tests, and a host that could not open its file).
  OpenResult openInMemory();
  // Closes the store; reads then return defaults and writes do nothing until opened again.
  void close();
  bool isOpen() const;
  // How long a call waits for another connection's lock before giving up (default 5000 ms).
  void setBusyTimeout(int milliseconds);
  const std::string& path() const { return path_; }
  const std::string& movedAsidePath() const { return movedAside_; }
  const std::string& lastError() const { return error_; }

  // A missing key, or one stored with another type, reads as the default.
  int getInt(std::string_view key, int def = 0);
  float getFloat(std::string_view key, float def = 0);
  bool getBool(std::string_view key, bool def = false);
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setBool(std::string_view key, bool value);

  // Every key the file holds with the type it was stored as, in key order (a host that records
  // a session writes them out as the store at launch). Keys of an unknown type are left out.
  std::vector<std::pair<std::string, ValueType>> keys();

  // Runs fn as one immediate transaction: no other connection writes in between. Writes made
  // inside are committed together when fn returns. Nested calls join the outer transaction.
  void transaction(const std::function<void()>& fn);

  // The observer is told of game writes; shell-side writers use a store without one.
  void setObserver(SettingsObserver* observer) { observer_ = observer; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_, movedAside_, error_;
  SettingsObserver* observer_ = nullptr;
};

}  // namespace engine
