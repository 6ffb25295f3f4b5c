#include "tools/name_spelling.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tools {
namespace {

// Longer patterns first, so "tsch" is taken before "sch" and "ch".
constexpr std::pair<const char*, const char*> kSpellings[] = {
    {"tsch", "c"}, {"tch", "c"}, {"sch", "s"}, {"sh", "s"}, {"ch", "k"}, {"ck", "k"}, {"ph", "f"},
    {"th", "t"},   {"qu", "kv"}, {"x", "ks"},  {"c", "k"},  {"w", "v"},  {"j", "i"},  {"y", "i"}};

// Whether a and b are equal but for one letter changed, added or left out.
bool OneLetterApart(const std::string& a, const std::string& b) {
  const std::string& longer = a.size() >= b.size() ? a : b;
  const std::string& shorter = a.size() >= b.size() ? b : a;
  if (longer.size() - shorter.size() > 1) return false;
  std::size_t front = 0;
  while (front < shorter.size() && shorter[front] == longer[front]) ++front;
  if (longer.size() == shorter.size())
    return shorter.compare(front + 1, std::string::npos, longer, front + 1, std::string::npos) == 0;
  return shorter.compare(front, std::string::npos, longer, front + 1, std::string::npos) == 0;
}

bool WordsAgree(const std::string& key_a, const std::string& key_b) {
  if (key_a == key_b) return true;
  return std::min(key_a.size(), key_b.size()) >= 6 && OneLetterApart(key_a, key_b);
}

}  // namespace

std::string SpellingKey(const std::string& folded_word) {
  std::string key;
  for (std::size_t i = 0; i < folded_word.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kSpellings) {
      std::size_t length = std::char_traits<char>::length(from);
      if (folded_word.compare(i, length, from) == 0) {
        key += to;
        i += length;
        replaced = true;
        break;
      }
    }
    if (!replaced) key += folded_word[i++];
  }
  key.erase(std::unique(key.begin(), key.end()), key.end());
  return key;
}

NameKeys KeysOfName(const std::string& family, const std::set<std::string>& words) {
  NameKeys keys;
  keys.family = SpellingKey(family);
  for (const std::string& word : words)
    if (word != family) keys.others.push_back(SpellingKey(word));
  return keys;
}

bool SameNameInAnySpelling(const NameKeys& a, const NameKeys& b) {
  if (a.family.empty() || b.family.empty() || !WordsAgree(a.family, b.family)) return false;
  const auto& shorter = a.others.size() <= b.others.size() ? a.others : b.others;
  const auto& longer = a.others.size() <= b.others.size() ? b.others : a.others;
  for (const std::string& key : shorter)
    if (std::none_of(longer.begin(), longer.end(),
                     [&](const std::string& other) { return WordsAgree(key, other); }))
      return false;
  return true;
}

}  // namespace tools
