#pragma once
// Wrappers that let a list or a dictionary be stored as a framework record.
//   QovSerialization<int> list({1, 2});                    // {"target":[1,2]}
//   QovSerialization<std::string, int> dict(map);          // {"keys":[...],"values":[...]}
// The dictionary keeps insertion order, so its keys are written in the order they were added.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"
#include "engine/storage/Json.h"

template <class TKey, class TValue>
using QovDictionary = nlohmann::ordered_map<TKey, TValue>;

template <class... T>
class QovSerialization;

template <class T>
class QovSerialization<T> {
  ENGINE_STATIC_TYPE_NAME("QovSerialization")

  QovSerialization() = default;
  explicit QovSerialization(std::vector<T> list) : target(std::move(list)) {}
  virtual ~QovSerialization() = default;

  std::vector<T>& ToList() { return target; }
  const std::vector<T>& ToList() const { return target; }

  std::vector<T> target;

  ENGINE_JSON_RECORD_FRIEND(QovSerialization, target)
};

template <class TKey, class TValue>
class QovSerialization<TKey, TValue> {
  ENGINE_STATIC_TYPE_NAME("QovSerialization")

  QovSerialization() = default;
  explicit QovSerialization(QovDictionary<TKey, TValue> dictionary) : target(std::move(dictionary)) {}
  virtual ~QovSerialization() = default;

  QovDictionary<TKey, TValue>& ToDictionary() { return target; }
  const QovDictionary<TKey, TValue>& ToDictionary() const { return target; }

  // Fills keys and values from the dictionary, in its order; runs just before writing.
  virtual void OnBeforeSerialize() const {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }

  // Rebuilds the dictionary from the first min(keys, values) pairs; a repeated key makes the
  // record unreadable.
  virtual void OnAfterDeserialize() {
    const size_t n = std::min(keys.size(), values.size());
    QovDictionary<TKey, TValue> fresh;
    fresh.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      if (!fresh.emplace(keys[i], TValue(values[i])).second)
        throw std::invalid_argument("An item with the same key has already been added.");
    }
    target = std::move(fresh);
  }

  // Scratch lists of the stored form; mutable so that writing a const record can fill them.
  mutable std::vector<TKey> keys;
  mutable std::vector<TValue> values;
  QovDictionary<TKey, TValue> target;

  template <class J, std::enable_if_t<engine::json_detail::kIsJson<J>, int> = 0>
  friend void to_json(J& j, const QovSerialization& s) {
    s.OnBeforeSerialize();
    j = J::object();
    j["keys"] = s.keys;
    j["values"] = s.values;
  }

  template <class J, std::enable_if_t<engine::json_detail::kIsJson<J>, int> = 0>
  friend void from_json(const J& j, QovSerialization& s) {
    engine::json_detail::RequireObject(j, "QovSerialization");
    engine::json_detail::ReadField(j, "keys", s.keys);
    engine::json_detail::ReadField(j, "values", s.values);
    s.OnAfterDeserialize();
  }
};
