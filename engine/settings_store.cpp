// SQLite-backed settings store. One table of (key, type, value); floats are REAL (NaN as NULL),
// ints and bools INTEGER. Reads go through a cache that is dropped whenever another connection
// committed: a glance at the shared wal-index header says whether anyone committed at all, and
// only then PRAGMA data_version says whether it was someone else.
#include "engine/settings_store.h"

#include "engine/store_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/numbers.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.db";
constexpr int kDefaultBusyMs = 5000;
constexpr int kOpenBusyMs = 5000;
constexpr size_t kMaxCachedKeys = 4096;
// The wal-index (the -shm file) starts with two copies of its 48-byte header; every commit by
// any connection rewrites them. Layout from SQLite's documented WAL file format.
constexpr int kWalIndexRegionSize = 32768;
constexpr int kWalIndexHeaderWords = 2 * 48 / 4;
constexpr mode_t kFileMode = 0600;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectSql = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// The stored type codes are part of the file format; keep them independent of the enum order.
int typeCode(ValueType type) {
  switch (type) {
    case ValueType::Int:
      return 0;
    case ValueType::Float:
      return 1;
    case ValueType::Bool:
      return 2;
  }
  return -1;
}

// What the store holds under one key (or that it holds nothing).
struct Entry {
  bool present = false;
  int type = -1;              // stored type code
  int storage = SQLITE_NULL;  // SQLite column type of the value
  sqlite3_int64 i = 0;
  double d = 0;

  bool sameAs(const Entry& o) const {
    if (present != o.present || type != o.type || storage != o.storage) return false;
    if (storage == SQLITE_INTEGER) return i == o.i;
    if (storage == SQLITE_FLOAT) return bitsOf(d) == bitsOf(o.d);
    return storage == SQLITE_NULL;
  }
};

Entry intEntry(int value) {
  return {true, typeCode(ValueType::Int), SQLITE_INTEGER, value, 0};
}
Entry boolEntry(bool value) {
  return {true, typeCode(ValueType::Bool), SQLITE_INTEGER, value ? 1 : 0, 0};
}
// SQLite cannot hold a NaN as REAL, so NaN is stored as NULL under the float type.
Entry floatEntry(float value) {
  if (std::isnan(value)) return {true, typeCode(ValueType::Float), SQLITE_NULL, 0, 0};
  return {true, typeCode(ValueType::Float), SQLITE_FLOAT, 0, static_cast<double>(value)};
}

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Damage means the file is not a usable store and may be set aside; anything else (busy,
// permissions, I/O) is a condition of the moment and must leave the file alone.
enum class Outcome { Ok, Damaged, Failed };

Outcome classify(int rc) {
  int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return Outcome::Damaged;
  return Outcome::Failed;
}

std::string errnoText(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// A write that could not reach the disk yet: one value, or a whole transaction to run again.
struct PendingWrite {
  std::string key;  // a single write's key; empty for a transaction
  Entry entry;
  std::function<void()> replay;   // the transaction's function
  std::vector<std::string> keys;  // the keys the transaction's first run wrote, in order
};

using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

}  // namespace

struct SettingsStore::Impl {
  sqlite3* db = nullptr;
  sqlite3_stmt* dataVersion = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_file* file = nullptr;  // the database file, to reach its wal-index
  bool shared = false;           // on disk, so other connections may commit
  uint32_t seenHeader[kWalIndexHeaderWords] = {};
  bool headerKnown = false;
  sqlite3_int64 seenVersion = -1;
  int busyMs = kDefaultBusyMs;
  EntryMap cache;

  // Writes that did not land, in order, and the values they leave, which reads see first.
  std::vector<PendingWrite> pending;
  EntryMap overlay;
  std::string failure;        // why the last write could not land
  bool replaying = false;     // retryPending() is running the pending writes
  bool replayFailed = false;  // a write of the replay did not land

  // The running transaction: its writes, and whether they are reaching the disk (it holds the
  // write lock and every write so far landed) or only the pending overlay.
  int depth = 0;
  bool txBegun = false;
  bool txLive = false;
  EntryMap txWrites;
  std::vector<std::string> txKeys;  // txWrites' keys in the order first written

  ~Impl() { close(); }

  void close() {
    for (sqlite3_stmt** st : {&dataVersion, &select, &upsert, &begin, &commit, &rollback}) {
      sqlite3_finalize(*st);
      *st = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    depth = 0;
    txBegun = txLive = false;
    txWrites.clear();
    txKeys.clear();
    file = nullptr;
    shared = false;
    headerKnown = false;
    seenVersion = -1;
    cache.clear();
    pending.clear();
    overlay.clear();
  }

  std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  // Runs a statement that returns no rows we need; the SQLite result code.
  static int run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

  // Runs a pragma and returns its first text result, or rc on failure.
  int pragmaText(const char* sql, std::string& text) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      text = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      text.clear();
      rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
  }

  int prepareAll() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&dataVersion, "PRAGMA data_version"}, {&select, kSelectSql}, {&upsert, kUpsertSql},
        {&begin, "BEGIN IMMEDIATE"},           {&commit, "COMMIT"},   {&rollback, "ROLLBACK"},
    };
    for (auto [st, sql] : statements) {
      int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }

  // Opens path as a store. Damage is told apart from a failure of the moment.
  Outcome openFile(const std::string& path, std::string& error) {
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
      error = "cannot open " + path + ": " + message();
      close();
      return classify(rc);
    }
    sqlite3_extended_result_codes(db, 1);
    // Opening may wait for a shell that creates the same store at the same moment.
    sqlite3_busy_timeout(db, kOpenBusyMs);
    shared = true;
    if (sqlite3_db_readonly(db, "main") == 1) {
      error = "store is read-only: " + path;
      close();
      return Outcome::Failed;
    }
    Outcome outcome = setUp(error, true);
    if (outcome == Outcome::Ok) sqlite3_busy_timeout(db, busyMs);
    if (outcome != Outcome::Ok) {
      error = path + ": " + error;
      // A damaged store is kept exactly as found: no checkpoint of its journal into it.
      if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      close();
    }
    return outcome;
  }

  // Switching to WAL and creating the table take locks for which SQLite may answer "busy" at
  // once, without waiting (another process opening the same new store at the same moment, as
  // the platform shell may on a first run). Such steps are tried again until the busy timeout.
  template <class Step>
  int untilNotBusy(Step step) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyMs);
    for (;;) {
      int rc = step();
      int primary = rc & 0xff;
      if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
          std::chrono::steady_clock::now() >= until)
        return rc;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  Outcome setUp(std::string& error, bool onDisk) {
    std::string text;
    int rc;
    if (onDisk) {
      if ((rc = untilNotBusy([&] { return pragmaText("PRAGMA journal_mode=WAL", text); })) !=
          SQLITE_OK) {
        error = "journal mode: " + message();
        return classify(rc);
      }
      if (text != "wal") {
        error = "journal mode stays " + text;
        return Outcome::Failed;
      }
      if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK) {
        error = "synchronous: " + message();
        return classify(rc);
      }
      if ((rc = untilNotBusy([&] { return pragmaText("PRAGMA quick_check", text); })) !=
          SQLITE_OK) {
        error = "quick check: " + message();
        return classify(rc);
      }
      if (text != "ok") {
        error = "quick check: " + text;
        return Outcome::Damaged;
      }
    }
    if (onDisk) sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if ((rc = untilNotBusy([&] { return exec(kSchema); })) != SQLITE_OK) {
      error = "schema: " + message();
      return classify(rc);
    }
    if ((rc = prepareAll()) != SQLITE_OK) {
      error = "schema: " + message();
      // The file is a database, but its settings table is not ours.
      return (rc & 0xff) == SQLITE_ERROR ? Outcome::Damaged : classify(rc);
    }
    validate();
    return Outcome::Ok;
  }

  // The mapped wal-index header of an on-disk store, or null when it cannot be reached.
  const volatile uint32_t* walIndexHeader() const {
    if (!file || !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
      return nullptr;
    void volatile* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, kWalIndexRegionSize, 0, &region) != SQLITE_OK)
      return nullptr;
    return static_cast<const volatile uint32_t*>(region);
  }

  // Drops the cache when another connection committed since the last look. While the
  // wal-index header is as last seen nobody committed, which costs no system call; otherwise
  // PRAGMA data_version tells other connections' commits from this one's.
  void validate() {
    if (!shared) return;  // a private in-memory store: no other connection can commit
    const volatile uint32_t* header = walIndexHeader();
    if (header && headerKnown) {
      bool same = true;
      for (int w = 0; w < kWalIndexHeaderWords; ++w) same = same && header[w] == seenHeader[w];
      if (same) return;
    }
    headerKnown = header != nullptr;
    for (int w = 0; header && w < kWalIndexHeaderWords; ++w) seenHeader[w] = header[w];
    // The header copy is taken before the pragma's snapshot, so a commit in between is seen.
    std::atomic_thread_fence(std::memory_order_acquire);
    sqlite3_int64 version = -1;
    if (sqlite3_step(dataVersion) == SQLITE_ROW) version = sqlite3_column_int64(dataVersion, 0);
    sqlite3_reset(dataVersion);
    if (version < 0 || version != seenVersion) cache.clear();
    if (version < 0) headerKnown = false;
    seenVersion = version;
  }

  // The stored entry for key, or null when it cannot be read now. A transaction's own writes
  // come first, then pending writes (not while they are replayed: the replay reads the disk).
  const Entry* lookup(std::string_view key, std::string& error) {
    if (depth > 0) {
      auto it = txWrites.find(key);
      if (it != txWrites.end()) return &it->second;
    }
    if (!replaying && !overlay.empty()) {
      auto it = overlay.find(key);
      if (it != overlay.end()) return &it->second;
    }
    validate();
    auto it = cache.find(key);
    if (it != cache.end()) return &it->second;
    Entry e;
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select);
    if (rc == SQLITE_ROW) {
      e.present = true;
      e.type =
          sqlite3_column_type(select, 0) == SQLITE_INTEGER ? sqlite3_column_int(select, 0) : -1;
      e.storage = sqlite3_column_type(select, 1);
      if (e.storage == SQLITE_INTEGER) e.i = sqlite3_column_int64(select, 1);
      if (e.storage == SQLITE_FLOAT) e.d = sqlite3_column_double(select, 1);
    } else if (rc != SQLITE_DONE) {
      error = "read " + std::string(key) + ": " + message();
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return nullptr;
    if (cache.size() >= kMaxCachedKeys) cache.clear();
    return &cache.emplace(std::string(key), e).first->second;
  }

  // Writes e to the disk now (inside whatever transaction is open); false with failure set when
  // it does not land.
  bool writeThrough(std::string_view key, const Entry& e) {
    std::string readError;
    const Entry* current = lookup(key, readError);
    if (current && current->sameAs(e)) return true;  // nothing changes: no write transaction
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, e.type);
    if (e.storage == SQLITE_INTEGER) sqlite3_bind_int64(upsert, 3, e.i);
    if (e.storage == SQLITE_FLOAT) sqlite3_bind_double(upsert, 3, e.d);
    if (e.storage == SQLITE_NULL) sqlite3_bind_null(upsert, 3);
    int rc = run(upsert);
    sqlite3_clear_bindings(upsert);
    if (rc == SQLITE_OK) {
      cache.insert_or_assign(std::string(key), e);
      return true;
    }
    failure = message();
    cache.clear();
    return false;
  }

  void keep(PendingWrite w) {
    if (w.replay) {
      pending.push_back(std::move(w));
      return;
    }
    overlay.insert_or_assign(w.key, w.entry);
    // A later value of the same key replaces an earlier one that no transaction follows.
    for (auto it = pending.rbegin(); it != pending.rend() && !it->replay; ++it) {
      if (it->key == w.key) {
        it->entry = w.entry;
        return;
      }
    }
    pending.push_back(std::move(w));
  }

  enum class Wrote { Landed, Pending, Refused, Deferred };

  // One write of the game. Inside a transaction it is only noted (and written through while the
  // transaction is live); the transaction's end tells what became of it.
  Wrote write(std::string_view key, const Entry& e, std::string& error) {
    if (!db) return Wrote::Refused;
    if (!validKey(key)) {
      error = "invalid key \"" + std::string(key) + "\": keys are printable ASCII";
      return Wrote::Refused;
    }
    if (replaying) {
      if (!writeThrough(key, e)) replayFailed = true;
      return Wrote::Deferred;
    }
    if (depth > 0) {
      if (txWrites.find(key) == txWrites.end()) txKeys.emplace_back(key);
      if (txLive && !writeThrough(key, e)) txLive = false;
      txWrites.insert_or_assign(std::string(key), e);
      return Wrote::Deferred;
    }
    // Behind a pending write nothing is tried: order is kept, and a frame waits once at most.
    if (pending.empty() && writeThrough(key, e)) return Wrote::Landed;
    keep({std::string(key), e, nullptr, {}});
    return Wrote::Pending;
  }

  bool beginImmediate() {
    if (run(begin) == SQLITE_OK) return true;
    failure = message();
    return false;
  }

  void rollbackIfOpen() {
    if (db && !sqlite3_get_autocommit(db)) run(rollback);
  }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() = default;

void SettingsStore::close() {
  impl_->close();
  path_.clear();
}

bool SettingsStore::isOpen() const {
  return impl_->db != nullptr;
}

void SettingsStore::setBusyTimeout(int milliseconds) {
  impl_->busyMs = milliseconds;
  if (impl_->db) sqlite3_busy_timeout(impl_->db, milliseconds);
}

SettingsStore::OpenResult SettingsStore::openInMemory() {
  close();
  movedAside_.clear();
  error_.clear();
  int rc =
      sqlite3_open_v2(":memory:", &impl_->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK && impl_->setUp(error_, false) == Outcome::Ok) return OpenResult::Opened;
  if (error_.empty()) error_ = "in-memory store: " + impl_->message();
  impl_->close();
  return OpenResult::Failed;
}

SettingsStore::OpenResult SettingsStore::open(const std::string& folder) {
  close();
  movedAside_.clear();
  error_.clear();
  if (folder.empty()) {
    error_ = "no folder given";
    return OpenResult::Failed;
  }
  if (!store_files::ensureFolder(folder, error_)) return OpenResult::Failed;
  std::string file = (folder.back() == '/' ? folder : folder + "/") + kFileName;
  // SQLite opens the file and its companions blocking: a FIFO in their place would hang here.
  if (!store_files::companionsAreFiles(file, error_)) return OpenResult::Failed;

  bool recovered = false;
  for (;;) {
    // Made here rather than by SQLite so the file is owner-only from its first moment (the
    // journal files copy its mode).
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, kFileMode);
    if (fd >= 0) {
      fchmod(fd, kFileMode);
      ::close(fd);
      store_files::syncFolder(folder);
    } else if (errno != EEXIST) {
      error_ = errnoText("cannot create", file);
      return OpenResult::Failed;
    }

    std::string error;
    Outcome outcome = impl_->openFile(file, error);
    if (outcome == Outcome::Ok) {
      path_ = file;
      return recovered ? OpenResult::Recovered : OpenResult::Opened;
    }
    if (outcome == Outcome::Failed || recovered) {
      error_ = error;
      return OpenResult::Failed;
    }
    if (!store_files::moveAside(file, movedAside_, error)) {
      error_ = error;
      return OpenResult::Failed;
    }
    store_files::syncFolder(folder);
    error_ = "damaged store set aside as " + movedAside_ + " (" + error + ")";
    recovered = true;
  }
}

int SettingsStore::getInt(std::string_view key, int def) {
  if (!isOpen() || !validKey(key)) return def;
  const Entry* e = impl_->lookup(key, error_);
  if (!e || !e->present || e->type != typeCode(ValueType::Int) || e->storage != SQLITE_INTEGER)
    return def;
  if (e->i < std::numeric_limits<int>::min() || e->i > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(e->i);
}

float SettingsStore::getFloat(std::string_view key, float def) {
  if (!isOpen() || !validKey(key)) return def;
  const Entry* e = impl_->lookup(key, error_);
  if (!e || !e->present || e->type != typeCode(ValueType::Float)) return def;
  if (e->storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  double d = e->storage == SQLITE_FLOAT     ? e->d
             : e->storage == SQLITE_INTEGER ? static_cast<double>(e->i)
                                            : std::nan("");
  if (std::isnan(d)) return def;
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return def;
  return static_cast<float>(d);
}

bool SettingsStore::getBool(std::string_view key, bool def) {
  if (!isOpen() || !validKey(key)) return def;
  const Entry* e = impl_->lookup(key, error_);
  if (!e || !e->present || e->type != typeCode(ValueType::Bool) || e->storage != SQLITE_INTEGER)
    return def;
  return e->i != 0;
}

void SettingsStore::setInt(std::string_view key, int value) {
  bool wasClean = !hasPending();
  auto wrote = impl_->write(key, intEntry(value), error_);
  if (observer_ && !impl_->replaying) {
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    observer_->settingWritten(key, ValueType::Int, std::string_view(text, end - text));
  }
  if (wrote == Impl::Wrote::Pending) reportPending(wasClean, {std::string(key)});
}

void SettingsStore::setFloat(std::string_view key, float value) {
  bool wasClean = !hasPending();
  auto wrote = impl_->write(key, floatEntry(value), error_);
  if (observer_ && !impl_->replaying)
    observer_->settingWritten(key, ValueType::Float, shortest(value));
  if (wrote == Impl::Wrote::Pending) reportPending(wasClean, {std::string(key)});
}

void SettingsStore::setBool(std::string_view key, bool value) {
  bool wasClean = !hasPending();
  auto wrote = impl_->write(key, boolEntry(value), error_);
  if (observer_ && !impl_->replaying)
    observer_->settingWritten(key, ValueType::Bool, value ? "true" : "false");
  if (wrote == Impl::Wrote::Pending) reportPending(wasClean, {std::string(key)});
}

void SettingsStore::reportPending(bool wasClean, const std::vector<std::string>& keys) {
  error_ = "cannot store now (" + impl_->failure + "); kept pending";
  if (!observer_) return;
  for (const std::string& key : keys) {
    observer_->writePending(key, impl_->failure, wasClean);
    wasClean = false;
  }
}

bool SettingsStore::replaying() const {
  return impl_->replaying;
}

bool SettingsStore::hasPending() const {
  return !impl_->pending.empty();
}

std::vector<std::string> SettingsStore::pendingKeys() const {
  std::vector<std::string> keys;
  auto add = [&keys](const std::string& k) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  for (const PendingWrite& w : impl_->pending) {
    if (!w.replay) add(w.key);
    for (const std::string& k : w.keys) add(k);
  }
  return keys;
}

std::vector<std::pair<std::string, ValueType>> SettingsStore::keys() {
  std::vector<std::pair<std::string, ValueType>> out;
  if (!isOpen()) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(impl_->db, "SELECT key, type FROM settings ORDER BY key", -1, &st,
                         nullptr) != SQLITE_OK) {
    error_ = "listing keys: " + std::string(sqlite3_errmsg(impl_->db));
    return out;
  }
  constexpr ValueType kTypes[] = {ValueType::Int, ValueType::Float, ValueType::Bool};
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(st, 0);
    const int code = sqlite3_column_int(st, 1);
    for (ValueType t : kTypes)
      if (key && typeCode(t) == code) out.emplace_back(reinterpret_cast<const char*>(key), t);
  }
  sqlite3_finalize(st);
  return out;
}

void SettingsStore::transaction(const std::function<void()>& fn) {
  Impl& s = *impl_;
  if (!isOpen() || s.replaying) {
    fn();  // closed: nothing to make atomic; replaying: already inside the replay's transaction
    return;
  }
  if (s.depth > 0) {
    // Joins the outer transaction; a savepoint lets a throwing inner part undo only itself.
    EntryMap writesBefore = s.txWrites;
    const size_t keysBefore = s.txKeys.size();
    bool saved = s.txLive && s.exec("SAVEPOINT nested") == SQLITE_OK;
    if (s.txLive && !saved) {
      s.failure = s.message();
      s.txLive = false;
    }
    ++s.depth;
    try {
      fn();
    } catch (...) {
      if (s.db && s.depth > 1) {
        if (saved && s.txLive) {
          s.exec("ROLLBACK TO nested");
          s.exec("RELEASE nested");
        }
        s.txWrites = std::move(writesBefore);
        s.txKeys.resize(keysBefore);
        --s.depth;
      }
      s.cache.clear();
      throw;
    }
    if (s.db && s.depth > 1) {
      if (saved && s.txLive) s.exec("RELEASE nested");
      --s.depth;
    }
    return;
  }
  const bool wasClean = s.pending.empty();
  // Behind pending writes the transaction is not tried now: it would land before them.
  s.txBegun = wasClean && s.beginImmediate();
  s.txLive = s.txBegun;
  s.txWrites.clear();
  s.txKeys.clear();
  s.depth = 1;
  if (s.txLive) s.validate();
  try {
    fn();
  } catch (...) {
    if (s.db && s.depth == 1) {
      if (s.txBegun) s.rollbackIfOpen();
      s.depth = 0;
      s.txBegun = s.txLive = false;
      s.txWrites.clear();
      s.txKeys.clear();
    }
    s.cache.clear();
    throw;
  }
  if (!s.db || s.depth != 1) return;  // fn closed or reopened the store
  s.depth = 0;
  if (s.txLive && sqlite3_get_autocommit(s.db)) {
    s.failure = "the transaction was rolled back: " + s.message();
    s.txLive = false;
  }
  if (s.txLive && Impl::run(s.commit) != SQLITE_OK) {
    s.failure = s.message();
    s.txLive = false;
  }
  const bool landed = s.txLive;
  if (s.txBegun && !landed) {
    s.rollbackIfOpen();
    s.cache.clear();
  }
  s.txBegun = s.txLive = false;
  EntryMap writes = std::move(s.txWrites);
  std::vector<std::string> keys = std::move(s.txKeys);
  s.txWrites.clear();
  s.txKeys.clear();
  if (landed || writes.empty()) return;  // a transaction that wrote nothing leaves nothing
  for (auto& [key, entry] : writes) s.overlay.insert_or_assign(key, entry);
  s.keep({{}, {}, fn, keys});
  reportPending(wasClean, keys);
}

bool SettingsStore::retryPending() {
  Impl& s = *impl_;
  if (s.pending.empty()) return true;
  if (!s.db || s.depth > 0 || s.replaying) return false;
  if (!s.beginImmediate()) return false;
  s.validate();
  s.replaying = true;
  s.replayFailed = false;
  try {
    for (PendingWrite& w : s.pending) {
      if (w.replay)
        w.replay();
      else if (!s.writeThrough(w.key, w.entry))
        s.replayFailed = true;
      if (s.replayFailed) break;
    }
  } catch (...) {
    s.replaying = false;
    s.rollbackIfOpen();
    s.cache.clear();
    throw;
  }
  s.replaying = false;
  bool landed = !s.replayFailed && !sqlite3_get_autocommit(s.db);
  if (landed && Impl::run(s.commit) != SQLITE_OK) {
    s.failure = s.message();
    landed = false;
  }
  if (!landed) {
    s.rollbackIfOpen();
    s.cache.clear();
    return false;
  }
  s.pending.clear();
  s.overlay.clear();
  error_.clear();
  if (observer_) observer_->writesLanded();
  return true;
}

}  // namespace engine
