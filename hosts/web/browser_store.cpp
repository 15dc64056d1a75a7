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

// JavaScript, not C++: clang-format would split its === into == =.
// clang-format off
EM_JS(int, js_store_usable, (), { return minichores.store.usable() ? 1 : 0; });
// The stored text of a key, in memory the caller frees; null when the key is missing.
EM_JS(char*, js_store_get, (const char* key, int n), {
  const v = minichores.store.getText(UTF8ToString(key, n));
  return v === null ? 0 : allocateUTF8(v);
});
// Every key of the game's with its stored text, as "key\ntext\n" pairs, in memory the caller
// frees.
EM_JS(char*, js_store_entries, (), {
  const entries = minichores.store.entries();
  const end = String.fromCharCode(10);
  let out = "";
  for (const k of Object.keys(entries)) out += k + end + entries[k] + end;
  return allocateUTF8(out);
});
// 1 when the browser took the write, 0 when it refused it (storage full or switched off).
EM_JS(int, js_store_set, (const char* key, int n, const char* value), {
  return minichores.store.setText(UTF8ToString(key, n), UTF8ToString(value)) ? 1 : 0;
});
// clang-format on

namespace {

bool validKey(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

}  // namespace

namespace engine {

struct SettingsStore::Impl {
  bool open = false;
  bool memoryOnly = false;
  // Values of this store that the browser has not taken yet (or, in memory, every value).
  std::map<std::string, std::string, std::less<>> pending;

  // Hands pending writes to the browser again; true when none is left.
  bool retry() {
    if (memoryOnly) return true;
    for (auto it = pending.begin(); it != pending.end();) {
      if (!js_store_set(it->first.data(), int(it->first.size()), it->second.c_str())) return false;
      it = pending.erase(it);
    }
    return true;
  }

  // The stored text of key, or empty when it holds nothing.
  std::string text(std::string_view key) {
    if (!pending.empty()) {
      retry();
      if (auto it = pending.find(key); it != pending.end()) return it->second;
    }
    if (memoryOnly) return {};
    char* v = js_store_get(key.data(), int(key.size()));
    if (!v) return {};
    std::string s(v);
    std::free(v);
    return s;
  }

  void write(std::string_view key, std::string value, std::string& error) {
    if (!open) return;
    if (!validKey(key)) {
      error = "invalid key \"" + std::string(key) + "\": keys are printable ASCII";
      return;
    }
    if (text(key) == value) return;  // nothing changes: no write
    if (!memoryOnly && pending.empty() && js_store_set(key.data(), int(key.size()), value.c_str()))
      return;
    // Refused for now: kept, read back and handed over again at the next store call.
    if (!memoryOnly)
      error = "the browser's storage refused a write of \"" + std::string(key) + "\"";
    pending[std::string(key)] = std::move(value);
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

void SettingsStore::setInt(std::string_view key, int value) {
  impl_->write(key, "i:" + std::to_string(value), error_);
  if (observer_) observer_->settingWritten(key, ValueType::Int, std::to_string(value));
}

void SettingsStore::setFloat(std::string_view key, float value) {
  const std::string text = shortest(value);
  impl_->write(key, "f:" + text, error_);
  if (observer_) observer_->settingWritten(key, ValueType::Float, text);
}

void SettingsStore::setBool(std::string_view key, bool value) {
  impl_->write(key, value ? "b:1" : "b:0", error_);
  if (observer_) observer_->settingWritten(key, ValueType::Bool, value ? "true" : "false");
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
  if (!impl_->memoryOnly) {
    char* all = js_store_entries();
    std::string text = all ? all : "";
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
