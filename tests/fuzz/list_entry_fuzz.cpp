// The conversion of the page's values to list entries, on value graphs made
// from the input (arrays that share or contain each other included): never
// a crash or a hang; whatever the web process accepts, the UI process
// decodes.
#include <cstdint>
#include <vector>

#include "renderer/value_conversion.h"
#include "fuzz_check.h"
#include "platform/transport/message_codec.h"
#include "tests/fakes/fake_script.h"

namespace {

using ostrel::ScriptValuePtr;
using V = ostrel::fakes::FakeScriptValue;

class Maker {
 public:
  Maker(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  ScriptValuePtr Make(int depth) {
    switch (Next() % 8) {
      case 0: return V::Number(static_cast<double>(static_cast<std::int8_t>(Next())) * (Next() % 2 ? 0.5 : 1e9));
      case 1: {
        std::string text;
        for (std::uint8_t n = Next() % 16; n > 0; --n) text.push_back(static_cast<char>(Next()));
        return V::String(text);
      }
      case 2: return V::Bool(Next() % 2 == 1);
      case 3: return V::Undefined();
      case 4: return V::Object();
      case 5:
        if (!arrays_.empty()) return arrays_[Next() % arrays_.size()];  // shared or cyclic
        return V::Null();
      default: {
        auto array = V::Array({});
        arrays_.push_back(array);
        const int count = depth < 80 ? Next() % 6 : 0;
        for (int i = 0; i < count; ++i) array->SetValue(i, Make(depth + 1));
        if (Next() % 4 == 0) array->SetValue(Next() * 8, V::Number(1));  // holes
        return array;
      }
    }
  }

  // Breaks every cycle so that the graph is freed.
  void Release() {
    for (auto& array : arrays_) {
      for (int i = 0; i < array->GetArrayLength(); ++i) array->SetValue(i, V::Null());
    }
  }

 private:
  std::uint8_t Next() { return at_ < end_ ? *at_++ : 0; }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::vector<std::shared_ptr<V>> arrays_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ostrel;
  Maker maker(data, size);
  ListValue list;
  list.SetInt(0, 1);
  ConversionBudget budget;
  bool accepted = true;
  for (std::size_t i = 1; i < 4 && accepted; ++i) accepted = ToListEntry(list, i, maker.Make(0), budget);
  if (accepted) {
    const std::string bytes = transport::EncodeBytes(list);
    std::optional<ListValue> back =
        transport::DecodeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    FUZZ_CHECK(back.has_value() && *back == list);
  }
  maker.Release();
  return 0;
}
