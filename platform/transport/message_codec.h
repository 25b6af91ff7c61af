// The wire form of process messages between the UI process and the web
// process: a GVariant byte array ("ay") holding the typed list in a compact
// form of our own, read in one linear pass. Each entry is a type byte (the
// engine's type code) and its payload: nothing for null, one byte for a
// boolean, four bytes for an int, eight for a double (little-endian), a
// 32-bit length and the bytes for a string or binary, a 32-bit count and
// the entries for a list, a 32-bit count and (key as string, entry) pairs
// for a dictionary. Every character of a string survives, U+0000 included.
#pragma once

#include <glib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/process_message.h"
#include "platform/engine/value_limits.h"

namespace ostrel::transport {

// The largest wire form the decoder reads.
inline constexpr std::size_t kMaxWireBytes = value_limits::kMaxBytes + value_limits::kMaxEntries * 8;
// A file read of the largest size travels in one answer: [id, error, text].
static_assert(value_limits::kMaxFileBytes + 64 <= kMaxWireBytes);

// Whether DecodeBytes takes the list's wire form: no more than kMaxEntries
// entries, no deeper than kMaxNesting, no more than kMaxWireBytes. A list
// beyond these is not sent, for the other side would refuse it.
bool WithinWireLimits(const ListValue& list);

// The list in the wire form, without GLib.
std::string EncodeBytes(const ListValue& list);
// The size of the list's wire form, and the wire form written in place into
// `out`, which holds exactly WireSize(list) bytes.
std::size_t WireSize(const ListValue& list);
void WriteWire(const ListValue& list, char* out);
// Refuses (nullopt) anything that is not exactly what EncodeBytes makes,
// and anything beyond the limits of value_limits.h: more than kMaxEntries
// entries, lists nested deeper than kMaxNesting, more than kMaxWireBytes.
// Stops at the first fault; never reads past `size`; memory that cannot be
// had for the values is a refusal too. Given an `owner` that
// keeps the bytes alive, strings of kSharedStringBytes (values.h) or more are not
// copied but point into the bytes (Value::SharedString).
std::optional<ListValue> DecodeBytes(const std::uint8_t* data, std::size_t size,
                                     std::shared_ptr<const void> owner = nullptr);

// A floating GVariant of type "ay"; null when memory for the wire form
// cannot be had.
GVariant* EncodeList(const ListValue& list);
std::optional<ListValue> DecodeList(GVariant* variant);

// The callback id at index 0 of an encoded list, read without decoding the
// rest; nullopt when there is none.
std::optional<std::int32_t> PeekCallbackId(GVariant* variant);
std::optional<std::int32_t> PeekCallbackId(const std::uint8_t* data, std::size_t size);

// A message's arguments on the wire. Refused arguments travel as the
// callback id followed by an entry of the invalid type, which every decoder
// refuses; so do arguments whose wire form finds no memory.
GVariant* EncodeMessage(const ProcessMessage& message);
// Always a message: with its arguments, or refused with the callback id
// when the list does not decode.
ProcessMessagePtr DecodeMessage(const char* name, GVariant* variant);

}  // namespace ostrel::transport
