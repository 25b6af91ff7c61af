/*
 * Checks which documents count as trusted, when a frame may use the bridge, and how the list of
 * trusted locations is put together from a bundle folder and a start page. The tests mostly walk
 * tables of URLs and print the failing one. An entry in the list takes one of three forms: a
 * folder URL with a closing slash, a scheme with its colon, or an origin without a path. The
 * functions that build entries must produce these same forms, since the trust checks take them as
 * input.
 */
#include <gtest/gtest.h>

#include "common/document_trust.h"

namespace ostrel {
namespace {

const TrustedLocations kTrusted = {"file:///app/Contents/www/", "archive:", "http://127.0.0.1:8080",
                                   "https://example.com"};

TEST(DocumentTrustTest, WhichDocumentsAreTrusted) {
  struct Case {
    const char* url;
    bool trusted;
  };
  // Paths are judged with their escapes decoded, so %2e%2e is refused like a plain "..", and so
  // are a lone %2E segment, %00 and the malformed %zz. Scheme and host ignore case, a file URL may
  // name localhost but no other host, and a user name and password do not change the origin.
  const Case cases[] = {
      {"file:///app/Contents/www/ostrel/index.html", true},
      {"file://localhost/app/Contents/www/index.html", true},
      {"FILE:///app/Contents/www/a%20b.html", true},
      {"file:///app/Contents/www/x.html?q=1#top", true},
      {"file:///app/Contents/www", false},
      {"file:///app/Contents/wwwx/index.html", false},
      {"file:///app/Contents/www/../Resources/x.html", false},
      {"file:///app/Contents/www/%2e%2e/Resources/x.html", false},
      {"file:///app/Contents/www/a/%2E/b.html", false},
      {"file:///app/Contents/www/a%00.html", false},
      {"file:///app/Contents/www/bad%zz.html", false},
      {"file://evil.example/app/Contents/www/index.html", false},
      {"file:///etc/passwd", false},
      {"archive://zip/a.js", true},
      {"ARCHIVE://zip/a.js", true},
      {"archives://zip/a.js", false},
      {"http://127.0.0.1:8080/page.html", true},
      {"http://user:pw@127.0.0.1:8080/", true},
      {"http://127.0.0.1:8081/page.html", false},
      {"http://127.0.0.1/page.html", false},
      {"https://127.0.0.1:8080/", false},
      {"https://EXAMPLE.com:443/a", true},
      {"https://example.com.evil.net/", false},
      {"http://example.com/", false},
      {"about:blank", false},
      {"about:srcdoc", false},
      {"data:text/html,<p>x</p>", false},
      {"blob:file:///app/Contents/www/x", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"no scheme", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTrustedDocument(c.url, kTrusted), c.trusted) << c.url;
}

TEST(DocumentTrustTest, NothingIsTrustedWithoutLocations) {
  EXPECT_FALSE(IsTrustedDocument("file:///app/Contents/www/index.html", {}));
  EXPECT_FALSE(IsTrustedDocument("archive://x/y", {}));
}

TEST(DocumentTrustTest, FramesOfTheSameTrustedLocationOnly) {
  struct Case {
    const char* frame;
    const char* main;
    bool isMain;
    bool allowed;
  };
  // Two trusted documents are not enough: the 8080 page inside the bundle's page is refused
  // because different entries cover them. Being the main frame does not help an untrusted page
  // either, as the last row shows.
  const Case cases[] = {
      {"file:///app/Contents/www/index.html", "file:///app/Contents/www/index.html", true, true},
      {"file:///app/Contents/www/sub.html", "file:///app/Contents/www/index.html", false, true},
      {"http://127.0.0.1:8080/ad.html", "file:///app/Contents/www/index.html", false, false},
      {"about:blank", "file:///app/Contents/www/index.html", false, false},
      {"archive://zip/frame.html", "file:///app/Contents/www/index.html", false, false},
      {"file:///app/Contents/www/sub.html", "http://evil.example/", false, false},
      {"http://127.0.0.1:8080/b.html", "http://127.0.0.1:8080/a.html", false, true},
      {"http://evil.example/", "http://evil.example/", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameMayUseBridge(c.frame, c.main, c.isMain, kTrusted), c.allowed) << c.frame << " in " << c.main;
  }
}

TEST(DocumentTrustTest, WhatAStartPageTrusts) {
  struct Case {
    const char* url;
    std::optional<std::string> location;
  };
  // A file URL gives its folder with escapes decoded, so my%20site becomes "my site"; a web URL
  // gives its origin with the host in lower case.
  const Case cases[] = {
      {"file:///home/u/site/index.html", "file:///home/u/site/"},
      {"file:///home/u/my%20site/index.html", "file:///home/u/my site/"},
      {"http://127.0.0.1:8080/app/index.html", "http://127.0.0.1:8080"},
      {"https://Example.com/", "https://example.com"},
      {"archive://zip/index.html", "archive:"},
      {"data:text/html,hi", std::nullopt},
      {"about:blank", std::nullopt},
      {"file:///home/u/../etc/x.html", std::nullopt},
      {"ftp://example.com/", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TrustedLocationOfStartPage(c.url), c.location) << c.url;
}

// A start page inside the bundle adds no second entry, and the folder ends in one slash whether or
// not the caller passed it.
TEST(DocumentTrustTest, TheShellTrustsItsBundleArchivesAndTheStartPage) {
  EXPECT_EQ(TrustedLocationsFor("/app/Contents/www", std::nullopt),
            (TrustedLocations{"file:///app/Contents/www/", "archive:"}));
  EXPECT_EQ(TrustedLocationsFor("/app/Contents/www", std::string("file:///app/Contents/www/index.html")),
            (TrustedLocations{"file:///app/Contents/www/", "archive:"}));
  EXPECT_EQ(TrustedLocationsFor("/app/Contents/www/", std::string("http://127.0.0.1:9000/x")),
            (TrustedLocations{"file:///app/Contents/www/", "archive:", "http://127.0.0.1:9000"}));
}

}  // namespace
}  // namespace ostrel
