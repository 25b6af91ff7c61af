// The resource archive and the "archive" scheme's handlers against real zip
// files written to a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "local/archive_scheme.h"
#include "local/archive_writer.h"
#include "local/pkware_cipher.h"
#include "local/resource_archive.h"
#include "local_test_support.h"

namespace ostrel {
namespace {

using local_test::ReadFile;
using local_test::TempDir;

const std::string kPassword = "Pw9gi7CiAt6LpP4yS6oFk3";

// Writes to the same path in the folder on each call, so a later call replaces the file; tests
// that need several archives work on the returned bytes, which stay as they were.
std::string MakeArchive(const TempDir& dir, const std::vector<ArchiveItem>& items,
                        const std::string& password = kPassword) {
  const std::string path = dir / "resources.archive";
  EXPECT_TRUE(WriteArchive(path, items, password));
  return ReadFile(path);
}

// The reader owns a copy of the bytes and can be called again. It reports success even for empty
// or damaged bytes, so a refusal in these tests comes from the loading, not from the read.
ArchiveFileReader ReaderOf(std::string bytes) {
  return [bytes = std::move(bytes)](std::string& out) {
    out = bytes;
    return true;
  };
}

// Rewrites the uncompressed size of the first entry in both its local and
// its central header, as a forged archive would.
void SetDeclaredSize(std::string& zip, std::uint32_t size) {
  // Zip numbers are stored lowest byte first: 100 is written as 64 00 00 00 in hexadecimal.
  auto put = [&zip, size](std::size_t at) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
  };
  const std::size_t local = zip.find("PK\x03\x04");
  const std::size_t central = zip.find("PK\x01\x02");
  ASSERT_NE(local, std::string::npos);
  ASSERT_NE(central, std::string::npos);
  // The uncompressed size sits 22 bytes into a local header and 24 into a central one. Both are
  // changed alike, so the headers agree with each other and only the data contradicts them.
  put(local + 22);
  put(central + 24);
}

// Runs one request through a handler of its own. The marker text keeps a declined request apart
// from a served body that is empty.
std::string Served(const std::string& archive, const std::string& url) {
  ArchiveResourceHandler handler(ReaderOf(archive), kPassword);
  if (!handler.ProcessRequest(url)) return "<declined>";
  std::string body;
  // Small on purpose, so that longer bodies take several reads: the ten bytes of "percent();"
  // arrive as seven and three.
  char piece[7];
  std::size_t read = 0;
  while (handler.ReadResponse(piece, sizeof piece, read)) body.append(piece, read);
  return body;
}

TEST(ArchiveEntryName, CutsTheAddressAsWritten) {
  struct Case {
    const char* url;
    bool accepted;
    const char* name;
  } cases[] = {
      {"archive://scripts/app.js", true, "scripts/app.js"},
      {"archive://scripts/app.js/", true, "scripts/app.js"},
      {"archive://scripts/app.js//", true, "scripts/app.js/"},
      {"archive://Scripts/App.JS", true, "Scripts/App.JS"},
      {"archive://scripts/app.js?v=2", true, "scripts/app.js?v=2"},
      {"archive://scripts/app.js#top", true, "scripts/app.js#top"},
      {"archive://scripts/my%20app.js", true, "scripts/my%20app.js"},
      {"archive://", true, ""},
      {"file:///scripts/app.js", false, ""},
      {"archive:/scripts/app.js", false, ""},
  };
  for (const Case& c : cases) {
    std::string name;
    EXPECT_EQ(ArchiveEntryName(c.url, name), c.accepted) << c.url;
    // The name is compared only for accepted addresses; what a refusal leaves in it is not fixed
    // by this test.
    if (c.accepted) {
      EXPECT_EQ(name, c.name) << c.url;
    }
  }
}

TEST(ArchiveScheme, ServesEntriesByAddress) {
  TempDir dir;
  const std::string archive = MakeArchive(dir, {{"scripts/app.js", "app();", true},
                                                {"scripts/my%20app.js", "percent();", false},
                                                {"style.css", "body{}", true}});
  struct Case {
    const char* url;
    const char* body;
  } cases[] = {
      {"archive://scripts/app.js", "app();"},
      {"archive://scripts/app.js/", "app();"},
      {"archive://Scripts/App.JS", "app();"},
      {"archive://scripts/app.js?v=2", "<declined>"},
      {"archive://scripts/my%20app.js", "percent();"},
      {"archive://scripts/my app.js", "<declined>"},
      {"archive://style.css", "body{}"},
      {"archive://scripts/", "<declined>"},
      {"archive://", "<declined>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Served(archive, c.url), c.body) << c.url;
}

TEST(ArchiveScheme, OnlyTheApplicationsOwnOriginsReadEntriesAcrossOrigins) {
  const TrustedLocations trusted = {"file:///app/Contents/www/", "archive:", "http://127.0.0.1:8000"};
  const struct {
    const char* origin;
    bool allowed;
  } cases[] = {
      {"archive://scripts", true},
      {"http://127.0.0.1:8000", true},
      {"http://127.0.0.1:8001", false},
      {"https://evil.example", false},
      {"null", false},
      {"file://", false},
      {"", false},
  };
  // No request is processed here, so the first argument can be null. The handler is given the
  // address of the list, which is declared before it and so outlives it.
  ArchiveResourceHandler handler(nullptr, &trusted);
  for (const auto& c : cases) EXPECT_EQ(handler.AllowsCrossOriginRead(c.origin), c.allowed) << c.origin;
  // Without a list even the archive's own origin is refused.
  ArchiveResourceHandler unconfigured(nullptr);
  EXPECT_FALSE(unconfigured.AllowsCrossOriginRead("archive://scripts"));
}

TEST(ArchiveScheme, AnswersJavaScriptWithTheBodyLength) {
  TempDir dir;
  const std::string archive = MakeArchive(dir, {{"style.css", "body { color: red }", true}});
  ArchiveResourceHandler handler(ReaderOf(archive), kPassword);
  ASSERT_TRUE(handler.ProcessRequest("archive://style.css"));
  ResourceResponse response;
  // Filled in beforehand to show that the handler clears the field and does not merely leave it
  // alone.
  response.redirectUrl = "left over";
  handler.GetResponseHeaders(response);
  EXPECT_EQ(response.status, 200);
  // The type is the same whatever the entry's name ends in: this one is a style sheet. The length
  // 19 is the unpacked size of the body.
  EXPECT_EQ(response.mimeType, "application/javascript");
  EXPECT_EQ(response.length, 19);
  EXPECT_EQ(response.redirectUrl, "");
}

TEST(ArchiveScheme, HandsOutTheBodyInPiecesOfTheSizeAsked) {
  TempDir dir;
  std::string data(100000, '\0');
  // The letters repeat every 26 bytes and 16384 is not a multiple of 26, so a piece that is
  // skipped or handed out twice shows up in the comparison.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
  const std::string archive = MakeArchive(dir, {{"big.js", data, true}});
  ArchiveResourceHandler handler(ReaderOf(archive), kPassword);
  ASSERT_TRUE(handler.ProcessRequest("archive://big.js"));
  std::vector<std::size_t> pieces;
  std::string served;
  std::vector<char> buffer(16384);
  std::size_t read = 99;
  while (handler.ReadResponse(buffer.data(), buffer.size(), read)) {
    pieces.push_back(read);
    served.append(buffer.data(), read);
  }
  // The last successful read left 1696 here, so the zero was set by the call that reported the
  // end.
  EXPECT_EQ(read, 0u);
  // Six full buffers make 98304 bytes, and the remaining 1696 come as a short last piece.
  EXPECT_EQ(pieces, (std::vector<std::size_t>{16384, 16384, 16384, 16384, 16384, 16384, 1696}));
  EXPECT_EQ(served, data);
  // The end is lasting: asking again does not start the body over.
  EXPECT_FALSE(handler.ReadResponse(buffer.data(), buffer.size(), read));
}

TEST(ArchiveScheme, DeclinesWhenTheArchiveCannotBeRead) {
  TempDir dir;
  // The folder exists but holds no archive; the two cases below use an empty folder name and a
  // reader that reports failure.
  ArchiveResourceHandler missing(BundleArchiveReader(dir.path()), kPassword);
  EXPECT_FALSE(missing.ProcessRequest("archive://scripts/app.js"));
  ArchiveResourceHandler noDirectory(BundleArchiveReader(""), kPassword);
  EXPECT_FALSE(noDirectory.ProcessRequest("archive://scripts/app.js"));
  ArchiveResourceHandler failing([](std::string&) { return false; }, kPassword);
  EXPECT_FALSE(failing.ProcessRequest("archive://scripts/app.js"));
}

TEST(ArchiveScheme, ReadsTheArchiveBesideTheResourcesDirectory) {
  TempDir dir;
  local_test::WriteFile(dir / "Resources", "");
  std::string bytes = MakeArchive(dir, {{"scripts/app.js", "app();", true}});
  std::system(("mkdir -p '" + dir.path() + "/Contents/Resources' '" + dir.path() + "/Contents/www/ostrel'").c_str());
  local_test::WriteFile(dir / "Contents/www/ostrel/resources.archive", bytes);
  // The reader is given the Resources folder and has to find the archive through its sibling,
  // www/ostrel/resources.archive.
  ArchiveResourceHandler handler(BundleArchiveReader(dir / "Contents/Resources"), kPassword);
  EXPECT_TRUE(handler.ProcessRequest("archive://scripts/app.js"));
}

TEST(ResourceArchive, KeepsNonEmptyEntriesByLowerCaseName) {
  TempDir dir;
  const std::string archive = MakeArchive(dir, {{"Scripts/", "", false},
                                                {"Scripts/App.js", "first", true},
                                                {"empty.js", "", true},
                                                {"scripts/app.JS", "second", true},
                                                {"other.js", "other", false}});
  ResourceArchive resources;
  // Five entries leave two: the folder entry and empty.js have no data, and "scripts/app.JS"
  // equals "Scripts/App.js" in lower case. With false as the last argument the first of equal
  // names stays.
  EXPECT_EQ(resources.Load(archive, kPassword, false), 2);
  EXPECT_EQ(resources.Size(), 2u);
  EXPECT_FALSE(resources.GetFile("scripts/"));
  EXPECT_FALSE(resources.GetFile("scripts"));
  EXPECT_FALSE(resources.GetFile("empty.js"));
  ASSERT_TRUE(resources.GetFile("SCRIPTS/APP.JS"));
  EXPECT_EQ(resources.GetFile("scripts/app.js")->data, "first");
  EXPECT_EQ(resources.GetFile("Other.js")->data, "other");
}

TEST(ResourceArchive, OverwritingKeepsTheLastOfEqualNames) {
  TempDir dir;
  const std::string first = MakeArchive(dir, {{"a.js", "one", true}, {"A.js", "two", true}});
  ResourceArchive resources;
  // Both entries share one lower-case name, so the load counts 1 and the later data wins.
  EXPECT_EQ(resources.Load(first, kPassword, true), 1);
  EXPECT_EQ(resources.GetFile("a.js")->data, "two");
  const std::string second = MakeArchive(dir, {{"a.js", "three", true}});
  // Without overwriting, a name kept from an earlier load also stays, and the load counts nothing.
  EXPECT_EQ(resources.Load(second, kPassword, false), 0);
  EXPECT_EQ(resources.GetFile("a.js")->data, "two");
  EXPECT_EQ(resources.Load(second, kPassword, true), 1);
  EXPECT_EQ(resources.GetFile("a.js")->data, "three");
}

TEST(ResourceArchive, StopsAtTheFirstEntryThePasswordDoesNotOpen) {
  TempDir dir;
  // The fourth field gives an entry a password of its own in place of the archive's.
  const std::string archive = MakeArchive(dir, {{"one.js", "1", true},
                                                {"plain.js", "p", true, std::string()},
                                                {"two.js", "2", false, std::string("Other9password00000000")},
                                                {"three.js", "3", true}});
  ResourceArchive resources;
  // Loading ends at two.js but keeps what came before it, unlike a damaged archive, which is
  // refused whole. three.js is lost although the password fits it, because it comes later.
  EXPECT_EQ(resources.Load(archive, kPassword, false), 2);
  EXPECT_TRUE(resources.GetFile("one.js"));
  EXPECT_TRUE(resources.GetFile("plain.js"));
  EXPECT_FALSE(resources.GetFile("two.js"));
  EXPECT_FALSE(resources.GetFile("three.js"));

  ResourceArchive wrong;
  // The first entry already fails to open, so nothing is kept.
  EXPECT_EQ(wrong.Load(archive, "Wrong0password00000000", false), 0);
  EXPECT_EQ(Served(archive, "archive://three.js"), "<declined>");
}

TEST(ResourceArchive, RefusesDamagedAndHostileArchivesWhole) {
  TempDir dir;
  const std::vector<ArchiveItem> good = {{"a.js", std::string(5000, 'a'), true}, {"b.js", "b", false}};
  const std::string archive = MakeArchive(dir, good);

  std::string truncated = archive.substr(0, archive.size() / 2);
  std::string noEnd = archive.substr(0, archive.size() - 10);
  // Both entries are stored uncompressed here, so the 50 MiB declared below stands against 5000
  // real bytes.
  std::string overstated = MakeArchive(dir, {{"a.js", std::string(5000, 'a'), false}, {"b.js", "b", false}});
  SetDeclaredSize(overstated, 50u << 20);
  std::string huge = MakeArchive(dir, good);
  // Close to the largest 32-bit number, where adding even a small amount to the size would wrap
  // around in 32 bits.
  SetDeclaredSize(huge, 0xfffffff0u);
  std::string understated = MakeArchive(dir, good);
  // The opposite case: 5000 bytes come out where 100 are declared, so unpacking must not trust the
  // header for the room it needs.
  SetDeclaredSize(understated, 100);
  std::string flipped = archive;
  // Skips the 30 fixed bytes of the local header and the 4 of the name "a.js", then goes 20 bytes
  // further, to change the entry's contents and leave its headers intact.
  flipped[flipped.find("PK\x03\x04") + 30 + 4 + 20] ^= 0x55;
  const std::string climbing = MakeArchive(dir, {{"a.js", "a", true}, {"../evil.js", "evil", true}});
  // One step down and two up ends above the root, so looking at the start of the name alone would
  // not catch it.
  const std::string climbingInside = MakeArchive(dir, {{"a.js", "a", true}, {"x/../../evil.js", "evil", true}});
  const std::string absolute = MakeArchive(dir, {{"/etc/evil.js", "evil", true}});

  struct Case {
    const char* what;
    // A reference member: the temporary strings in the first two rows live as long as the array,
    // because brace initialization of an aggregate extends them.
    const std::string& bytes;
  } cases[] = {
      {"empty", std::string()},
      {"not a zip", std::string("plain text, not an archive")},
      {"truncated in half", truncated},
      {"end record cut", noEnd},
      {"size beyond its data", overstated},
      {"size beyond any limit", huge},
      {"size below its data", understated},
      {"damaged data", flipped},
      {"name with ..", climbing},
      {"name climbing inside", climbingInside},
      {"absolute name", absolute},
  };
  for (const Case& c : cases) {
    ResourceArchive resources;
    EXPECT_EQ(resources.Load(c.bytes, kPassword, false), 0) << c.what;
    EXPECT_EQ(resources.Size(), 0u) << c.what;
    // b.js is itself intact in several of these archives, so declining it shows that one bad entry
    // refuses its neighbours too.
    EXPECT_EQ(Served(c.bytes, "archive://b.js"), "<declined>") << c.what;
  }
  // The same bytes without the damage load both entries, so the refusals above come from the
  // changes made to them.
  ResourceArchive sound;
  EXPECT_EQ(sound.Load(archive, kPassword, false), 2);
}

TEST(ResourceArchive, RefusesArchivesThatUnpackBeyondTheLimits) {
  TempDir dir;
  // Zeros compress to almost nothing: a small file that unpacks large.
  const std::string bomb = MakeArchive(dir, {{"a.js", std::string(3u << 20, '\0'), true},
                                             {"b.js", std::string(3u << 20, '\0'), true}});
  // Confirms that the file is small, so its own size cannot be the reason for the refusals below.
  EXPECT_LT(bomb.size(), 64u * 1024);
  ArchiveLimits limits;
  // Each entry of 3 MiB fits the 4 MiB limit, but together they make 6 MiB and pass the total of
  // 5.
  limits.maxEntrySize = 4u << 20;
  limits.maxTotalSize = 5u << 20;
  ResourceArchive limited(limits);
  EXPECT_EQ(limited.Load(bomb, kPassword, false), 0);

  // Now the total leaves ample room and the 3 MiB entry alone is over its limit.
  limits.maxEntrySize = 2u << 20;
  limits.maxTotalSize = 100u << 20;
  ResourceArchive perEntry(limits);
  EXPECT_EQ(perEntry.Load(bomb, kPassword, false), 0);

  const std::string large = MakeArchive(dir, {{"bomb.js", std::string(80u << 20, '\0'), true}});
  ResourceArchive defaults;
  EXPECT_EQ(defaults.Load(large, kPassword, false), 0);
  // The same 80 MiB archive loads once the limits are raised, so it was the default limits that
  // refused it.
  ResourceArchive roomy(ArchiveLimits{128u << 20, 128u << 20, 10});
  EXPECT_EQ(roomy.Load(large, kPassword, false), 1);
}

}  // namespace
}  // namespace ostrel

namespace ostrel {
namespace {

// A bundle in `dir` whose archive holds `items`: its Resources directory.
std::string MakeBundleArchive(const TempDir& dir, const std::vector<ArchiveItem>& items) {
  // Creates both folders before the archive is written into one of them; the quotes keep the path
  // a single shell word.
  std::system(("mkdir -p '" + dir.path() + "/Contents/Resources' '" + dir.path() + "/Contents/www/ostrel'").c_str());
  EXPECT_TRUE(WriteArchive(dir / "Contents/www/ostrel/resources.archive", items, kPassword));
  return dir / "Contents/Resources";
}

// Unlike Served, requests go through a factory, so they share its source and whatever archive that
// keeps. The handler is used without a null check: an unknown entry is declined by ProcessRequest,
// not by Create.
std::string ServedBy(ArchiveSchemeHandlerFactory& factory, const std::string& url) {
  std::shared_ptr<ResourceHandler> handler = factory.Create(kArchiveScheme, url);
  if (!handler->ProcessRequest(url)) return "<declined>";
  std::string body;
  char piece[16384];
  std::size_t read = 0;
  while (handler->ReadResponse(piece, sizeof piece, read)) body.append(piece, read);
  return body;
}

TEST(ArchiveSource, KeepsTheUnpackedArchiveWhileItsFileIsUnchanged) {
  TempDir dir;
  const std::string resources = MakeBundleArchive(dir, {{"a.js", "one", true, {}}, {"b.js", "two", true, {}}});
  // Counts how often the file's bytes are really fetched; the wrapped reader raises it on each
  // call.
  int reads = 0;
  ArchiveFileReader reader = BundleArchiveReader(resources);
  auto source = std::make_shared<ArchiveSource>(
      [&reads, reader](std::string& bytes) {
        ++reads;
        return reader(bytes);
      },
      kPassword, BundleArchiveStamp(resources));
  ArchiveSchemeHandlerFactory factory(source);
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "one");
  EXPECT_EQ(ServedBy(factory, "archive://b.js"), "two");
  EXPECT_EQ(ServedBy(factory, "archive://c.js"), "<declined>");
  // Three requests, one of them for a missing entry, cost a single read.
  EXPECT_EQ(reads, 1);
  // Two calls give the same object, not two equal copies.
  EXPECT_EQ(source->Current(), source->Current());

  // A new archive in its place (a new file, as a build writes it) is read
  // at the next request.
  const std::string path = dir / "Contents/www/ostrel/resources.archive";
  const std::string replacement = dir / "replacement.archive";
  ASSERT_TRUE(WriteArchive(replacement, {{"a.js", "ONE", true, {}}, {"c.js", "three", true, {}}}, kPassword));
  // The rename puts a finished file in place of the old one in one step, so no request can meet a
  // half-written archive.
  ASSERT_EQ(std::rename(replacement.c_str(), path.c_str()), 0);
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "ONE");
  EXPECT_EQ(ServedBy(factory, "archive://b.js"), "<declined>");
  EXPECT_EQ(ServedBy(factory, "archive://c.js"), "three");
  // The first request after the change read the file again, and the two that followed used the
  // newly kept archive.
  EXPECT_EQ(reads, 2);

  // Rewritten where it stands, cut short: it serves nothing.
  const std::string bytes = ReadFile(path);
  // The list of a zip file's entries stands at its end, so the first half alone has lost it. The
  // older archive must not be served in its place.
  local_test::WriteFile(path, bytes.substr(0, bytes.size() / 2));
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "<declined>");

  // Gone: every request is declined and the kept archive let go.
  ASSERT_TRUE(WriteArchive(path, {{"a.js", "back", true, {}}}, kPassword));
  // A refused file does not block the source: once a sound archive is back, it is served again.
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "back");
  // A weak pointer does not keep the archive alive, so it expires as soon as the source lets go of
  // its own reference.
  std::weak_ptr<const ResourceArchive> kept = source->Current();
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "<declined>");
  EXPECT_TRUE(kept.expired());
}

TEST(ArchiveSource, WithoutAStampReadsTheFileForEveryRequest) {
  TempDir dir;
  const std::string resources = MakeBundleArchive(dir, {{"a.js", "one", true, {}}});
  int reads = 0;
  ArchiveFileReader reader = BundleArchiveReader(resources);
  ArchiveSchemeHandlerFactory factory(std::make_shared<ArchiveSource>(
      [&reads, reader](std::string& bytes) {
        ++reads;
        return reader(bytes);
      },
      kPassword));
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "one");
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "one");
  // With no stamp to compare, the source cannot tell that the file is unchanged, so two equal
  // requests mean two reads.
  EXPECT_EQ(reads, 2);
}

TEST(ArchiveSource, AServedBodyOutlivesANewArchive) {
  TempDir dir;
  const std::string resources = MakeBundleArchive(dir, {{"a.js", "old body", true, {}}});
  ArchiveSchemeHandlerFactory factory(BundleArchiveSource(resources, kPassword));
  std::shared_ptr<ResourceHandler> handler = factory.Create(kArchiveScheme, "archive://a.js");
  // From here on the handler must hold the body by itself, whatever happens to the source.
  ASSERT_TRUE(handler->ProcessRequest("archive://a.js"));
  const std::string path = dir / "Contents/www/ostrel/resources.archive";
  ASSERT_EQ(std::remove(path.c_str()), 0);
  // This request makes the source notice that the file is gone and drop its archive, so the read
  // below depends on what the first handler holds.
  EXPECT_EQ(ServedBy(factory, "archive://a.js"), "<declined>");
  char piece[64];
  std::size_t read = 0;
  ASSERT_TRUE(handler->ReadResponse(piece, sizeof piece, read));
  EXPECT_EQ(std::string(piece, read), "old body");
}

TEST(PkwareCipher, DecryptsStreamsSideBySideAsOneByOne) {
  // Lengths that leave one, two, three and four streams running at once,
  // an empty one among them; each with its own password.
  const std::vector<std::size_t> lengths = {70000, 0, 1, 5, 4096, 12, 70000, 3, 100000, 17};
  std::vector<std::string> plain, encrypted, expected;
  std::vector<PkwareStream> streams;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    std::string text(lengths[i], '\0');
    // Text that differs by position and by stream, so mixed-up streams or offsets show: byte 1 of
    // stream 3 is 131 + 21 = 152.
    for (std::size_t j = 0; j < text.size(); ++j) text[j] = static_cast<char>((j * 131 + i * 7) & 0xff);
    const std::string password = "password" + std::to_string(i);
    // The cipher's state moves on with each byte, so each stream starts with a new one and is
    // encrypted from its first byte in order.
    PkwareCipher encrypt(password);
    std::string sealed = text;
    for (char& c : sealed) c = static_cast<char>(encrypt.Encrypt(static_cast<unsigned char>(c)));
    plain.push_back(text);
    encrypted.push_back(sealed);
  }
  std::vector<std::string> out(lengths.size());
  // A second loop, because the streams keep pointers into these strings: were they taken while the
  // vector above still grew, a reallocation could move the strings and leave the pointers
  // dangling.
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // The output gets its full length before its address is taken, since the decryption writes
    // through a bare pointer and cannot enlarge the string.
    out[i].assign(lengths[i], '\0');
    streams.push_back({encrypted[i].data(), out[i].data(), lengths[i], PkwareCipher("password" + std::to_string(i))});
  }
  DecryptTogether(streams);
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_EQ(out[i], plain[i]) << "stream " << i;
    // The same bytes again with one cipher alone, decrypted in place on a copy. Both results are
    // held against the plain text, so a failure tells which of the two ways is wrong.
    std::string one = encrypted[i];
    PkwareCipher alone("password" + std::to_string(i));
    alone.Decrypt(one.data(), one.size());
    EXPECT_EQ(one, plain[i]) << "stream " << i;
  }
}

}  // namespace
}  // namespace ostrel
