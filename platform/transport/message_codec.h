// The wire form of process messages between the UI process and the web
// process: each list entry is a GVariant "(yv)", a type tag with the engine's
// type code and its payload. Strings and binaries travel as byte arrays so
// that every character survives, U+0000 included.
#pragma once

#include <glib.h>

#include <optional>

#include "platform/engine/process_message.h"

namespace ostrel::transport {

// A floating GVariant of type "av".
GVariant* EncodeList(const ListValue& list);
// Refuses (nullopt) anything that is not exactly the shape EncodeList makes.
std::optional<ListValue> DecodeList(GVariant* variant);

}  // namespace ostrel::transport
