/*
 * Translates an error domain and code into one engine number by a linear search of a constant
 * table. EngineErrorCode returns the number from the first row whose domain and code both match,
 * and kFailed when no row does. Both parts are needed because domains reuse numbers: code 1 gives
 * kFileNotFound under g-io-error-quark but kNameNotResolved under g-resolver-error-quark. The
 * search changes no shared state, so calls do not depend on each other.
 */
#include "load_error_codes.h"

namespace ostrel {
namespace {

// The embedded-browser SDK's network error numbers used below.
enum EngineError : int {
  kFailed = -2,
  // Several rows share this value: a cancelled load and one interrupted by a policy change both
  // give -3, so the result does not tell them apart.
  kAborted = -3,
  kFileNotFound = -6,
  kAccessDenied = -10,
  kConnectionClosed = -100,
  kConnectionRefused = -102,
  kConnectionFailed = -104,
  kNameNotResolved = -105,
  kInternetDisconnected = -106,
  kSslProtocolError = -107,
  kAddressUnreachable = -109,
  kConnectionTimedOut = -118,
  kNameResolutionFailed = -137,
  kProxyConnectionFailed = -130,
  kCertInvalid = -207,
  kInvalidUrl = -300,
  kUnknownUrlScheme = -302,
  kUnsafePort = -312,
};

// engineCode is a plain int; the unscoped EngineError values convert to it without a cast.
struct ErrorMapping {
  // Must not be null, since the lookup compares it with a std::string, which reads it up to its
  // terminator.
  const char* domain;
  int code;
  int engineCode;
};

// GLib's and WebKit's error domains and codes (gioenums.h, WebKitError.h).
constexpr ErrorMapping kErrorTable[] = {
    {"g-io-error-quark", 1, kFileNotFound},            // G_IO_ERROR_NOT_FOUND
    {"g-io-error-quark", 14, kAccessDenied},           // G_IO_ERROR_PERMISSION_DENIED
    {"g-io-error-quark", 19, kAborted},                // G_IO_ERROR_CANCELLED
    {"g-io-error-quark", 24, kConnectionTimedOut},     // G_IO_ERROR_TIMED_OUT
    {"g-io-error-quark", 28, kNameNotResolved},        // G_IO_ERROR_HOST_NOT_FOUND
    {"g-io-error-quark", 37, kAddressUnreachable},     // G_IO_ERROR_HOST_UNREACHABLE
    {"g-io-error-quark", 38, kInternetDisconnected},   // G_IO_ERROR_NETWORK_UNREACHABLE
    {"g-io-error-quark", 39, kConnectionRefused},      // G_IO_ERROR_CONNECTION_REFUSED
    {"g-io-error-quark", 40, kProxyConnectionFailed},  // G_IO_ERROR_PROXY_FAILED
    {"g-io-error-quark", 44, kConnectionClosed},       // G_IO_ERROR_CONNECTION_CLOSED
    {"g-io-error-quark", 45, kConnectionFailed},       // G_IO_ERROR_NOT_CONNECTED
    {"g-resolver-error-quark", 0, kNameNotResolved},   // G_RESOLVER_ERROR_NOT_FOUND
    {"g-resolver-error-quark", 1, kNameNotResolved},   // G_RESOLVER_ERROR_TEMPORARY_FAILURE
    {"g-resolver-error-quark", 2, kNameResolutionFailed},  // G_RESOLVER_ERROR_INTERNAL
    {"g-tls-error-quark", 0, kSslProtocolError},       // G_TLS_ERROR_UNAVAILABLE
    {"g-tls-error-quark", 1, kSslProtocolError},       // G_TLS_ERROR_MISC
    {"g-tls-error-quark", 2, kCertInvalid},            // G_TLS_ERROR_BAD_CERTIFICATE
    {"g-tls-error-quark", 3, kSslProtocolError},       // G_TLS_ERROR_NOT_TLS
    {"g-tls-error-quark", 4, kSslProtocolError},       // G_TLS_ERROR_HANDSHAKE
    {"g-tls-error-quark", 6, kConnectionClosed},       // G_TLS_ERROR_EOF
    {"WebKitNetworkError", 399, kFailed},              // WEBKIT_NETWORK_ERROR_FAILED
    {"WebKitNetworkError", 300, kConnectionFailed},    // WEBKIT_NETWORK_ERROR_TRANSPORT
    {"WebKitNetworkError", 301, kUnknownUrlScheme},    // WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL
    {"WebKitNetworkError", 302, kAborted},             // WEBKIT_NETWORK_ERROR_CANCELLED
    {"WebKitNetworkError", 303, kFileNotFound},        // WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST
    {"WebKitPolicyError", 199, kFailed},               // WEBKIT_POLICY_ERROR_FAILED
    {"WebKitPolicyError", 100, kAborted},              // WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE
    {"WebKitPolicyError", 101, kInvalidUrl},           // WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI
    {"WebKitPolicyError", 102, kAborted},  // WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE
    {"WebKitPolicyError", 103, kUnsafePort},           // WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT
};

}  // namespace

int EngineErrorCode(const std::string& domain, int code) {
  for (const ErrorMapping& mapping : kErrorTable) {
    // The std::string operand makes this a comparison of characters, not of pointers, so the match
    // is exact and case-sensitive.
    if (domain == mapping.domain && code == mapping.code) return mapping.engineCode;
  }
  // Listed rows such as WebKitNetworkError 399 also give -2, so this value does not prove that the
  // pair was absent from the table.
  return kFailed;
}

}  // namespace ostrel
