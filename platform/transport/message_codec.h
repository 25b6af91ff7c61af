// The wire form of process messages between the UI process and the web
// process: each list entry is a GVariant "(yv)", a type tag with the engine's
// type code and its payload. Strings and binaries travel as byte arrays so
// that every character survives, U+0000 included.
#pragma once

#include <glib.h>

#include <cstdint>
#include <optional>

#include "platform/engine/process_message.h"
#include "platform/engine/value_limits.h"

namespace ostrel::transport {

// A floating GVariant of type "av".
GVariant* EncodeList(const ListValue& list);
// Refuses (nullopt) anything that is not exactly the shape EncodeList makes,
// and anything beyond the limits of value_limits.h: more than kMaxEntries
// entries, lists nested deeper than kMaxNesting, or a wire form larger than
// kMaxWireBytes (checked before anything is decoded). Linear in the size.
std::optional<ListValue> DecodeList(GVariant* variant);

// The callback id at index 0 of an encoded list, read without decoding the
// rest; nullopt when there is none.
std::optional<std::int32_t> PeekCallbackId(GVariant* variant);

// A message's arguments on the wire. Refused arguments travel as the
// callback id followed by an entry of the invalid type, which DecodeMessage
// (and every decoder) refuses.
GVariant* EncodeMessage(const ProcessMessage& message);
// Always a message: with its arguments, or refused with the callback id
// when the list does not decode.
ProcessMessagePtr DecodeMessage(const char* name, GVariant* variant);

// The largest wire form DecodeList reads.
inline constexpr std::size_t kMaxWireBytes = value_limits::kMaxBytes + value_limits::kMaxEntries * 16;

}  // namespace ostrel::transport
