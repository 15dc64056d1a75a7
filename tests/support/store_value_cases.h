// What every settings store must do, whatever keeps its values: typed values (a table of write
// sequences; only the type written last reads back), the key rule, and inert closed stores.
// Shared by the SQLite store's tests and the page store's, so both stores meet one contract.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/settings_store.h"

namespace store_cases {

inline constexpr int kDefaultInt = 12345;
inline constexpr float kDefaultFloat = -7.25f;

// Equal bits, or both NaN: -0 and +0 are different values to a store.
inline bool sameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Write {
  engine::ValueType type;
  int i = 0;
  float f = 0;
  bool b = false;
};
inline Write intW(int v) {
  return {engine::ValueType::Int, v, 0, false};
}
inline Write floatW(float v) {
  return {engine::ValueType::Float, 0, v, false};
}
inline Write boolW(bool v) {
  return {engine::ValueType::Bool, 0, 0, v};
}

inline void apply(engine::SettingsStore& store, const std::string& key, const Write& w) {
  if (w.type == engine::ValueType::Int) store.setInt(key, w.i);
  if (w.type == engine::ValueType::Float) store.setFloat(key, w.f);
  if (w.type == engine::ValueType::Bool) store.setBool(key, w.b);
}

struct TypedCase {
  const char* name;
  std::vector<Write> writes;  // the last one decides what reads back
};

inline const TypedCase kTypedCases[] = {
    {"missing", {}},
    {"int zero", {intW(0)}},
    {"int negative", {intW(-42)}},
    {"int max", {intW(INT_MAX)}},
    {"int min", {intW(INT_MIN)}},
    {"float tenth", {floatW(0.1f)}},
    {"float negative zero", {floatW(-0.0f)}},
    {"float infinity", {floatW(-std::numeric_limits<float>::infinity())}},
    {"float smallest", {floatW(std::numeric_limits<float>::denorm_min())}},
    {"float largest", {floatW(std::numeric_limits<float>::max())}},
    {"float NaN", {floatW(std::numeric_limits<float>::quiet_NaN())}},
    {"bool true", {boolW(true)}},
    {"bool false", {boolW(false)}},
    {"int then float", {intW(7), floatW(2.5f)}},
    {"float then bool", {floatW(2.5f), boolW(false)}},
    {"bool then int", {boolW(true), intW(-1)}},
};

// Reads the key as all three types and checks that only the type written last answers.
inline void expectReads(engine::SettingsStore& store, const std::string& key, const TypedCase& c) {
  const Write* last = c.writes.empty() ? nullptr : &c.writes.back();
  const bool isInt = last && last->type == engine::ValueType::Int;
  const bool isFloat = last && last->type == engine::ValueType::Float;
  const bool isBool = last && last->type == engine::ValueType::Bool;
  EXPECT_EQ(store.getInt(key, kDefaultInt), isInt ? last->i : kDefaultInt);
  const float f = store.getFloat(key, kDefaultFloat);
  EXPECT_TRUE(sameFloat(f, isFloat ? last->f : kDefaultFloat)) << f;
  EXPECT_EQ(store.getBool(key, false), isBool ? last->b : false);
  EXPECT_EQ(store.getBool(key, true), isBool ? last->b : true);
}

// Writes every typed case into store and into a fresh in-memory store, and checks both read each
// back as written. store must be open.
inline void writeAndExpectTypedCases(engine::SettingsStore& store) {
  engine::SettingsStore memory;
  ASSERT_EQ(memory.openInMemory(), engine::SettingsStore::OpenResult::Opened);
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(c.name);
    for (const Write& w : c.writes) apply(store, c.name, w);
    for (const Write& w : c.writes) apply(memory, c.name, w);
    expectReads(store, c.name, c);
    expectReads(memory, c.name, c);
  }
}

// Checks that a store opened again on what writeAndExpectTypedCases wrote reads every case back.
inline void expectTypedCasesKept(engine::SettingsStore& store, const std::string& when) {
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(when + ": " + c.name);
    expectReads(store, c.name, c);
  }
}

// Keys are case-sensitive; an empty key, one outside printable ASCII, or one holding a NUL is
// refused with an error and reads as the default. store must be open.
inline void expectKeyRule(engine::SettingsStore& store) {
  store.setInt("coin", 1);
  store.setInt("COINS", 2);
  EXPECT_EQ(store.getInt("coin"), 1);
  EXPECT_EQ(store.getInt("COINS"), 2);
  EXPECT_EQ(store.getInt("Coin", -1), -1);
  EXPECT_EQ(store.getInt("COIN", -1), -1);
  for (std::string bad : {std::string(""), std::string("caf\xc3\xa9"), std::string("a\nb"),
                          std::string("nul\0key", 7)}) {
    SCOPED_TRACE(bad);
    store.setInt(bad, 5);
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_EQ(store.getInt(bad, -1), -1);
  }
  EXPECT_EQ(store.getInt("nul", -1), -1);  // the key was not cut at its NUL
}

// Two in-memory stores share nothing; a store never opened (or closed) keeps nothing, reads
// defaults, and still runs a transaction's function.
inline void expectInMemoryPrivateAndClosedInert() {
  engine::SettingsStore a, b, closed;
  ASSERT_EQ(a.openInMemory(), engine::SettingsStore::OpenResult::Opened);
  ASSERT_EQ(b.openInMemory(), engine::SettingsStore::OpenResult::Opened);
  a.setInt("level", 3);
  EXPECT_EQ(b.getInt("level", -1), -1);

  EXPECT_FALSE(closed.isOpen());
  closed.setInt("level", 3);
  closed.setFloat("musicVolume", 1);
  closed.setBool("Video_Watched", true);
  EXPECT_EQ(closed.getInt("level", -1), -1);
  EXPECT_EQ(closed.getFloat("musicVolume", 0.1f), 0.1f);
  bool ran = false;
  closed.transaction([&] { ran = true; });
  EXPECT_TRUE(ran);

  a.close();
  EXPECT_FALSE(a.isOpen());
  EXPECT_EQ(a.getInt("level", -1), -1);
}

}  // namespace store_cases
