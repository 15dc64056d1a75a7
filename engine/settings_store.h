// The persistent typed key-value store shared with the platform shell (SQLite, WAL journal).
// Every write is durable when the call returns, or, when the disk cannot take it now (another
// connection's lock, a full disk, an I/O error), pending in memory: reads see it and
// retryPending() replays it in order until it lands. Reads see writes of other connections.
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

// Hears every write call the game makes (also one that changes nothing), and what became of
// writes the disk could not take.
class SettingsObserver {
 public:
  virtual ~SettingsObserver() = default;
  virtual void settingWritten(std::string_view key, ValueType type, std::string_view value) = 0;
  // key's write stays pending; first: nothing was pending before it.
  virtual void writePending(std::string_view /*key*/, std::string_view /*error*/, bool /*first*/) {}
  // Every pending write has reached the disk.
  virtual void writesLanded() {}
};

class SettingsStore {
 public:
  enum class OpenResult {
    Opened,     // an existing store, or a new one in an empty place
    Recovered,  // a damaged file was moved aside (movedAsidePath()) and a fresh store made
    Failed,     // cannot be opened now (locked, unreadable folder): nothing was overwritten
  };

  // The lock wait that keeps a frame short: past it a write goes pending and the frame goes on.
  static constexpr int kFrameBusyMs = 3;

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens (creating when missing) the database file "settings.db" in folder. Mode 0600.
  OpenResult open(const std::string& folder);
  // A private store in memory (tests, and a host that could not open its file).
  OpenResult openInMemory();
  // Closes the store, dropping pending writes (settle them first); reads then return defaults
  // and writes do nothing until opened again.
  void close();
  bool isOpen() const;
  // How long a write waits for another connection's lock before it goes pending (default
  // 5000 ms; the game's connection uses kFrameBusyMs). Opening always waits up to 5 s.
  void setBusyTimeout(int milliseconds);
  // Keys are printable ASCII, not empty.
  static bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
      if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
  }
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
  // When the transaction cannot land, fn's writes stay pending and fn itself is kept and run
  // again, as one transaction, when they are retried: so fn must capture values, not references
  // to things that may be gone by then, and touch nothing but the store while replaying().
  void transaction(const std::function<void()>& fn);

  // Replays the pending writes in order as one transaction; true when nothing is pending after.
  // Hosts call it (through the engine) at most once a frame, at background and foreground, and
  // once more at the end.
  bool retryPending();
  // True while retryPending() runs a kept transaction again: its function then touches nothing
  // but the store (what it showed the first time stays shown).
  bool replaying() const;
  bool hasPending() const;
  // The keys of the pending writes, each once, in the order they were first written.
  std::vector<std::string> pendingKeys() const;

  // The observer is told of game writes; shell-side writers use a store without one.
  void setObserver(SettingsObserver* observer) { observer_ = observer; }

 private:
  struct Impl;
  void reportPending(bool wasClean, const std::vector<std::string>& keys);
  std::unique_ptr<Impl> impl_;
  std::string path_, movedAside_, error_;
  SettingsObserver* observer_ = nullptr;
};

}  // namespace engine
