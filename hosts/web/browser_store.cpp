// The settings store of the page: engine::SettingsStore on the browser's localStorage, linked
// into the page's program in place of the SQLite one (an object given to the linker wins over the
// engine archive's member, so SQLite stays out of the page).
//
// Why localStorage: each key is written alone (two tabs never overwrite each other's keys, as a
// whole-file sync would), a write is durable when setItem returns, the page's one thread makes a
// read-modify-write atomic, and the page's own script (the platform shell) reads and writes the
// same keys synchronously. Values are typed text: "i:42", "f:0.5", "b:1"; keys carry a prefix.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/numbers.h"
#include "engine/settings_store.h"

EM_JS(int, js_store_usable, (), { return minichores.store.usable() ? 1 : 0; });
// The stored text of a key, in memory the caller frees; null when the key is missing.
EM_JS(char*, js_store_get, (const char* key, int n), {
  const v = minichores.store.getText(UTF8ToString(key, n));
  return v == null ? 0 : allocateUTF8(v);
});
// Every key of the game's with its stored text, as "key\ntext\n" pairs, in memory the caller
// frees. (clang-format is kept off this JavaScript.)
// clang-format off
EM_JS(char*, js_store_entries, (), {
  const entries = minichores.store.entries();
  const end = String.fromCharCode(10);
  let out = "";
  for (const k of Object.keys(entries)) out += k + end + entries[k] + end;
  return allocateUTF8(out);
});
// clang-format on
// 1 when the browser took the write, 0 when it refused it (storage full or switched off).
EM_JS(int, js_store_set, (const char* key, int n, const char* value),
      { return minichores.store.setText(UTF8ToString(key, n), UTF8ToString(value)) ? 1 : 0; });

namespace engine {

struct SettingsStore::Impl {
  bool open = false;
  bool memoryOnly = false;
  std::map<std::string, std::string, std::less<>> memory;  // every value, in memory only
  // Values the browser refused for now (storage full or switched off), in the order of their
  // first write: read back from here and handed over again until the browser takes them.
  std::vector<std::pair<std::string, std::string>> pending;

  // Hands pending writes to the browser again, in order; true when none is left.
  bool retry() {
    while (!pending.empty()) {
      const auto& [key, value] = pending.front();
      if (!js_store_set(key.data(), int(key.size()), value.c_str())) return false;
      pending.erase(pending.begin());
    }
    return true;
  }

  // The stored text of key, or empty when it holds nothing.
  std::string text(std::string_view key) {
    if (memoryOnly) {
      auto it = memory.find(key);
      return it == memory.end() ? std::string() : it->second;
    }
    for (const auto& [k, v] : pending)
      if (k == key) return v;
    char* v = js_store_get(key.data(), int(key.size()));
    if (!v) return {};
    std::string s(v);
    std::free(v);
    return s;
  }

  // A write call: false only when the browser refused it and it stays pending (a closed store
  // and a bad key write nothing and say so in error).
  bool put(std::string_view key, std::string value, std::string& error) {
    if (!open) return true;
    if (!SettingsStore::validKey(key)) {
      error = "invalid key \"" + std::string(key) + "\": keys are printable ASCII";
      return true;
    }
    return write(key, std::move(value));
  }

  // Writes value under key: false when the browser refused it and it stays pending.
  bool write(std::string_view key, std::string value) {
    if (memoryOnly) {
      memory[std::string(key)] = std::move(value);
      return true;
    }
    if (text(key) == value) return true;  // nothing changes: no write
    if (pending.empty() && js_store_set(key.data(), int(key.size()), value.c_str())) return true;
    for (auto& [k, v] : pending) {
      if (k == key) {
        v = std::move(value);
        return false;
      }
    }
    pending.emplace_back(std::string(key), std::move(value));
    return false;
  }
};

namespace {

// The typed value in a stored text, if it has the wanted tag.
bool payload(const std::string& text, char tag, std::string_view& out) {
  if (text.size() < 3 || text[0] != tag || text[1] != ':') return false;
  out = std::string_view(text).substr(2);
  return true;
}

}  // namespace

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}
SettingsStore::~SettingsStore() = default;

SettingsStore::OpenResult SettingsStore::open(const std::string& folder) {
  close();
  path_ = folder;
  if (!js_store_usable()) {
    error_ = "the browser keeps no storage for this page";
    return OpenResult::Failed;
  }
  impl_->open = true;
  return OpenResult::Opened;
}

SettingsStore::OpenResult SettingsStore::openInMemory() {
  close();
  impl_->open = true;
  impl_->memoryOnly = true;
  return OpenResult::Opened;
}

void SettingsStore::close() {
  impl_->retry();
  impl_ = std::make_unique<Impl>();
}

bool SettingsStore::isOpen() const {
  return impl_->open;
}

void SettingsStore::setBusyTimeout(int) {}

int SettingsStore::getInt(std::string_view key, int def) {
  if (!isOpen() || !validKey(key)) return def;
  std::string_view v;
  const std::string t = impl_->text(key);
  if (!payload(t, 'i', v)) return def;
  int out = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : def;
}

float SettingsStore::getFloat(std::string_view key, float def) {
  if (!isOpen() || !validKey(key)) return def;
  std::string_view v;
  const std::string t = impl_->text(key);
  if (!payload(t, 'f', v)) return def;
  float out = 0;
  const auto r = parseNumber(v.data(), v.data() + v.size(), out);
  return r.ec == std::errc() && r.ptr == v.data() + v.size() ? out : def;
}

bool SettingsStore::getBool(std::string_view key, bool def) {
  if (!isOpen() || !validKey(key)) return def;
  std::string_view v;
  const std::string t = impl_->text(key);
  if (!payload(t, 'b', v) || (v != "0" && v != "1")) return def;
  return v == "1";
}

// Every write call is heard; one the browser refuses is reported after it and stays pending.
void SettingsStore::setInt(std::string_view key, int value) {
  const std::string text = std::to_string(value);
  const bool wasClean = !hasPending();
  const bool landed = impl_->put(key, "i:" + text, error_);
  if (observer_) observer_->settingWritten(key, ValueType::Int, text);
  if (!landed) reportPending(wasClean, {std::string(key)});
}

void SettingsStore::setFloat(std::string_view key, float value) {
  const std::string text = shortest(value);
  const bool wasClean = !hasPending();
  const bool landed = impl_->put(key, "f:" + text, error_);
  if (observer_) observer_->settingWritten(key, ValueType::Float, text);
  if (!landed) reportPending(wasClean, {std::string(key)});
}

void SettingsStore::setBool(std::string_view key, bool value) {
  const bool wasClean = !hasPending();
  const bool landed = impl_->put(key, value ? "b:1" : "b:0", error_);
  if (observer_) observer_->settingWritten(key, ValueType::Bool, value ? "true" : "false");
  if (!landed) reportPending(wasClean, {std::string(key)});
}

bool SettingsStore::retryPending() {
  if (impl_->pending.empty()) return true;
  if (!impl_->retry()) return false;
  if (observer_) observer_->writesLanded();
  return true;
}

bool SettingsStore::replaying() const {
  return false;  // a write the browser refused is kept as its value, never run again
}

bool SettingsStore::hasPending() const {
  return !impl_->pending.empty();
}

std::vector<std::string> SettingsStore::pendingKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : impl_->pending) keys.push_back(key);
  return keys;
}

void SettingsStore::reportPending(bool wasClean, const std::vector<std::string>& keys) {
  error_ = "the browser's storage refused a write; kept pending";
  if (!observer_) return;
  for (const std::string& key : keys) {
    observer_->writePending(key, error_, wasClean);
    wasClean = false;
  }
}

// The page runs one thread and the store calls never yield to the browser, so nothing of
// another tab's or the shell's lands in between: fn's writes stand together as they are made.
void SettingsStore::transaction(const std::function<void()>& fn) {
  fn();
}

std::vector<std::pair<std::string, ValueType>> SettingsStore::keys() {
  std::map<std::string, ValueType> found;
  auto add = [&](const std::string& key, const std::string& text) {
    if (text.size() < 2 || text[1] != ':') return;
    if (text[0] == 'i') found[key] = ValueType::Int;
    if (text[0] == 'f') found[key] = ValueType::Float;
    if (text[0] == 'b') found[key] = ValueType::Bool;
  };
  if (!impl_->open) return {};
  if (impl_->memoryOnly) {
    for (const auto& [key, value] : impl_->memory) add(key, value);
  } else {
    char* all = js_store_entries();
    const std::string text = all ? all : "";
    std::free(all);
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t keyEnd = text.find('\n', at);
      if (keyEnd == std::string::npos) break;
      const std::size_t valueEnd = text.find('\n', keyEnd + 1);
      if (valueEnd == std::string::npos) break;
      add(text.substr(at, keyEnd - at), text.substr(keyEnd + 1, valueEnd - keyEnd - 1));
      at = valueEnd + 1;
    }
  }
  for (const auto& [key, value] : impl_->pending) add(key, value);
  return {found.begin(), found.end()};
}

}  // namespace engine
