// The node child's record protocol: framing, fields, the port text and the
// pong reply.
#include <gtest/gtest.h>

#include "local/node_records.h"

namespace ostrel {
namespace {

using Records = std::vector<std::string>;

// A record ends at two line feeds in a row, wherever the reads fall, and empty records are
// dropped. With three line feeds the first two close an empty record and the third stays pending,
// since it may be half of the next end.
TEST(NodeRecordFramerTest, CutsRecordsAtBlankLinesAcrossReads) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    Records records;
    std::string pending;
  };
  const Case cases[] = {
      {"one record", {"1|ping\n\n"}, {"1|ping"}, ""},
      {"leading blank line", {"\n\n7|ping\n\n"}, {"7|ping"}, ""},
      {"four line feeds", {"\n\n\n\n"}, {}, ""},
      {"three line feeds", {"\n\n\n"}, {}, "\n"},
      {"split record", {"1|po", "rt|41\n\n"}, {"1|port|41"}, ""},
      {"split record end", {"1|ping\n", "\n2|ping\n\n"}, {"1|ping", "2|ping"}, ""},
      {"unfinished", {"1|ping\n\n2|pi"}, {"1|ping"}, "2|pi"},
      {"single line feeds stay inside", {"a\nb|ping\n\n"}, {"a\nb|ping"}, ""},
      {"split character", {"\xc3", "\xa9|ping\n\n"}, {"\xc3\xa9|ping"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new framer for each case, or the bytes one case leaves pending would open the next case's
    // first record.
    NodeRecordFramer framer;
    Records records;
    for (const std::string& chunk : c.chunks) {
      for (std::string& record : framer.Feed(chunk)) records.push_back(std::move(record));
    }
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(framer.Pending(), c.pending);
  }
}

TEST(NodeRecordFramerTest, EndlessOutputWithoutARecordEndIsDropped) {
  NodeRecordFramer framer;
  const std::string noise(NodeRecordFramer::kMaxPending, 'x');
  EXPECT_TRUE(framer.Feed(noise).empty());
  // These two bytes push the held text past kMaxPending. Had the x's been kept, the next call
  // would answer them as its first record.
  EXPECT_TRUE(framer.Feed("y\n").empty());
  // The line feed it kept may still close a record.
  EXPECT_EQ(framer.Feed("\n1|ping\n\n"), Records{"1|ping"});
}

// Separators count, not contents: two bars give three fields, and an empty text gives one empty
// field. That is how "x|port|" differs from "x|port".
TEST(NodeRecordsTest, FieldsKeepEmptyOnes) {
  EXPECT_EQ(SplitNodeFields("a|b|c"), (Records{"a", "b", "c"}));
  EXPECT_EQ(SplitNodeFields("|ping|"), (Records{"", "ping", ""}));
  EXPECT_EQ(SplitNodeFields("ping"), (Records{"ping"}));
  EXPECT_EQ(SplitNodeFields(""), (Records{""}));
}

// Leading white space and a plus sign are skipped and reading stops at the first other character,
// so "1 2" gives 1 and "0x10" gives 0. Negative numbers give 0, which keeps a port text from being
// taken for one of the host's negative states. Too large a number stops at INT32_MAX.
TEST(NodeRecordsTest, PortTextIsReadAsADecimalNumberFromItsStart) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"3000", 3000},       {"  41", 41},           {"\t8080 ", 8080}, {"+17", 17},   {"123abc", 123},
      {"abc", 0},           {"", 0},                {"0", 0},          {"-5", 0},     {"- 5", 0},
      {"0x10", 0},          {"99999999999", INT32_MAX}, {"65535", 65535}, {" \n7", 7}, {"1 2", 1},
  };
  for (const auto& [text, port] : cases) EXPECT_EQ(ParseNodePort(text), port) << '"' << text << '"';
}

// The blank line in front closes whatever was left unfinished before the reply; a framer like the
// one above drops the empty record it may make.
TEST(NodeRecordsTest, PongRecordCarriesTheCounterAndTheRequestIdUnchanged) {
  EXPECT_EQ(PongRecord(0, "7"), "\n\n0|pong|7\n\n");
  EXPECT_EQ(PongRecord(12, ""), "\n\n12|pong|\n\n");
  EXPECT_EQ(PongRecord(3, "a b\xc3\xa9"), "\n\n3|pong|a b\xc3\xa9\n\n");
}

}  // namespace
}  // namespace ostrel
