#include "apps/common/option_parser.h"

#include "apps/common/report.h"

namespace apps {

OptionParser& OptionParser::Flag(const std::string& name, std::function<void()> set) {
  options_[name] = Option{false, std::move(set), nullptr, std::nullopt};
  return *this;
}

OptionParser& OptionParser::Value(const std::string& name, TakeValue take) {
  return Value(name, std::move(take), name + " braucht einen Wert");
}

OptionParser& OptionParser::Value(const std::string& name, TakeValue take, Refusal missing) {
  options_[name] = Option{true, nullptr, std::move(take), std::move(missing)};
  return *this;
}

OptionParser& OptionParser::Skip(const std::string& name) {
  return Flag(name, [] {});
}

OptionParser& OptionParser::Words(TakeValue take) {
  words_ = std::move(take);
  return *this;
}

Refusal OptionParser::Parse(const Args& args, std::size_t from) const {
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto found = options_.find(arg);
    Refusal refusal;
    if (found == options_.end()) {
      refusal = words_ ? words_(arg) : Refusal(UnknownArgument(arg));
    } else if (!found->second.takes_value) {
      found->second.set();
    } else if (i + 1 < args.size()) {
      refusal = found->second.take(args[++i]);
    } else {
      refusal = found->second.missing;
    }
    if (refusal) return refusal;
  }
  return std::nullopt;
}

std::string FolderWithSlash(const std::string& folder) {
  return folder.empty() || folder.back() != '/' ? folder + "/" : folder;
}

}  // namespace apps
