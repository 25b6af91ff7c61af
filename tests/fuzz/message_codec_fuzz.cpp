// The message decoder on any bytes: never a crash or a read past the end;
// whatever decodes encodes again to bytes that decode to the same list, is
// within the limits a sender checks, and the GVariant path agrees with the
// byte path.
#include <cstdint>

#include "fuzz_check.h"
#include "platform/transport/message_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ostrel;
  std::optional<ListValue> list = transport::DecodeBytes(data, size);
  GVariant* variant = g_variant_ref_sink(g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, data, size, 1));
  std::optional<ListValue> viaVariant = transport::DecodeList(variant);
  FUZZ_CHECK(list.has_value() == viaVariant.has_value());
  ProcessMessagePtr message = transport::DecodeMessage("Fuzz", variant);
  FUZZ_CHECK(message->ArgumentsRefused() == !list.has_value());
  g_variant_unref(variant);
  if (!list) return 0;
  FUZZ_CHECK(*list == *viaVariant);
  FUZZ_CHECK(transport::WithinWireLimits(*list));
  const std::string again = transport::EncodeBytes(*list);
  std::optional<ListValue> back =
      transport::DecodeBytes(reinterpret_cast<const std::uint8_t*>(again.data()), again.size());
  FUZZ_CHECK(back.has_value() && *back == *list);
  return 0;
}
