// export: every format by day, month and year on a small fixture, byte for byte.
#include <gtest/gtest.h>

#include "cli_run.hpp"
#include "support/bbs_directory.hpp"

namespace tallix::test {
namespace {

class Export : public ::testing::Test {
 protected:
  void SetUp() override { bbs_.with_config().with_history(fixture_days()); }

  std::string exported(const std::vector<std::string>& options) {
    std::vector<std::string> args{"export"};
    args.insert(args.end(), options.begin(), options.end());
    const CliRun run = run_cli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }

  BbsDirectory bbs_;
};

TEST_F(Export, CsvByDay) {
  EXPECT_EQ(exported({}),
            "days_back,date,iso_date,active_minutes,callers,pct_active,new_users,minutes_per_"
            "caller,public_posts,private_posts,feedback,errors,uploads,upload_kbytes,downloads,"
            "download_kbytes\r\n"
            "6,12/30/99,1999-12-30,1020,37,70.8,2,28,45,12,1,0,5,2150,48,18320\r\n"
            "5,12/31/99,1999-12-31,18,4,1.3,0,5,0,0,0,0,0,0,0,0\r\n"
            "4,1/1/"
            "00,2000-01-01,65535,65535,4551.0,65535,1,65535,65535,65535,65535,65535,2147483647,"
            "65535,-5\r\n"
            "3,,,100,0,6.9,0,0,0,0,0,0,0,0,0,0\r\n"
            "2,01/0\xC3\xA4"
            "/00,,846,2,58.7,0,423,0,0,0,0,0,0,0,0\r\n"
            "1,\"01,\"\"2\"\",0\",,0,5,0.0,0,0,0,0,0,0,0,0,0,0\r\n"
            "0,01/03/00,2000-01-03,378,10,26.2,0,38,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(Export, JsonByDay) {
  EXPECT_EQ(
      exported({"--format", "json"}),
      "[\n"
      "{\"days_back\":6,\"date\":\"12/30/"
      "99\",\"iso_date\":\"1999-12-30\",\"active_minutes\":1020,\"callers\":37,\"pct_active\":70.8,"
      "\"new_users\":2,\"minutes_per_caller\":28,\"public_posts\":45,\"private_posts\":12,"
      "\"feedback\":1,\"errors\":0,\"uploads\":5,\"upload_kbytes\":2150,\"downloads\":48,"
      "\"download_kbytes\":18320},\n"
      "{\"days_back\":5,\"date\":\"12/31/"
      "99\",\"iso_date\":\"1999-12-31\",\"active_minutes\":18,\"callers\":4,\"pct_active\":1.3,"
      "\"new_users\":0,\"minutes_per_caller\":5,\"public_posts\":0,\"private_posts\":0,"
      "\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_"
      "kbytes\":0},\n"
      "{\"days_back\":4,\"date\":\"1/1/"
      "00\",\"iso_date\":\"2000-01-01\",\"active_minutes\":65535,\"callers\":65535,\"pct_active\":"
      "4551.0,\"new_users\":65535,\"minutes_per_caller\":1,\"public_posts\":65535,\"private_"
      "posts\":65535,\"feedback\":65535,\"errors\":65535,\"uploads\":65535,\"upload_kbytes\":"
      "2147483647,\"downloads\":65535,\"download_kbytes\":-5},\n"
      "{\"days_back\":3,\"date\":\"\",\"iso_date\":\"\",\"active_minutes\":100,\"callers\":0,\"pct_"
      "active\":6.9,\"new_users\":0,\"minutes_per_caller\":0,\"public_posts\":0,\"private_posts\":"
      "0,\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_"
      "kbytes\":0},\n"
      "{\"days_back\":2,\"date\":\"01/0\xC3\xA4"
      "/00\",\"iso_date\":\"\",\"active_minutes\":846,\"callers\":2,\"pct_active\":58.7,\"new_"
      "users\":0,\"minutes_per_caller\":423,\"public_posts\":0,\"private_posts\":0,\"feedback\":0,"
      "\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_kbytes\":0},\n"
      "{\"days_back\":1,\"date\":\"01,\\\"2\\\",0\",\"iso_date\":\"\",\"active_minutes\":0,"
      "\"callers\":5,\"pct_active\":0.0,\"new_users\":0,\"minutes_per_caller\":0,\"public_posts\":"
      "0,\"private_posts\":0,\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,"
      "\"downloads\":0,\"download_kbytes\":0},\n"
      "{\"days_back\":0,\"date\":\"01/03/"
      "00\",\"iso_date\":\"2000-01-03\",\"active_minutes\":378,\"callers\":10,\"pct_active\":26.2,"
      "\"new_users\":0,\"minutes_per_caller\":38,\"public_posts\":0,\"private_posts\":0,"
      "\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_"
      "kbytes\":0}\n"
      "]\n");
}

TEST_F(Export, JsonLinesByDay) {
  EXPECT_EQ(
      exported({"--format=jsonl", "--by=day"}),
      "{\"days_back\":6,\"date\":\"12/30/"
      "99\",\"iso_date\":\"1999-12-30\",\"active_minutes\":1020,\"callers\":37,\"pct_active\":70.8,"
      "\"new_users\":2,\"minutes_per_caller\":28,\"public_posts\":45,\"private_posts\":12,"
      "\"feedback\":1,\"errors\":0,\"uploads\":5,\"upload_kbytes\":2150,\"downloads\":48,"
      "\"download_kbytes\":18320}\n"
      "{\"days_back\":5,\"date\":\"12/31/"
      "99\",\"iso_date\":\"1999-12-31\",\"active_minutes\":18,\"callers\":4,\"pct_active\":1.3,"
      "\"new_users\":0,\"minutes_per_caller\":5,\"public_posts\":0,\"private_posts\":0,"
      "\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_"
      "kbytes\":0}\n"
      "{\"days_back\":4,\"date\":\"1/1/"
      "00\",\"iso_date\":\"2000-01-01\",\"active_minutes\":65535,\"callers\":65535,\"pct_active\":"
      "4551.0,\"new_users\":65535,\"minutes_per_caller\":1,\"public_posts\":65535,\"private_"
      "posts\":65535,\"feedback\":65535,\"errors\":65535,\"uploads\":65535,\"upload_kbytes\":"
      "2147483647,\"downloads\":65535,\"download_kbytes\":-5}\n"
      "{\"days_back\":3,\"date\":\"\",\"iso_date\":\"\",\"active_minutes\":100,\"callers\":0,\"pct_"
      "active\":6.9,\"new_users\":0,\"minutes_per_caller\":0,\"public_posts\":0,\"private_posts\":"
      "0,\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_"
      "kbytes\":0}\n"
      "{\"days_back\":2,\"date\":\"01/0\xC3\xA4"
      "/00\",\"iso_date\":\"\",\"active_minutes\":846,\"callers\":2,\"pct_active\":58.7,\"new_"
      "users\":0,\"minutes_per_caller\":423,\"public_posts\":0,\"private_posts\":0,\"feedback\":0,"
      "\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_kbytes\":0}\n"
      "{\"days_back\":1,\"date\":\"01,\\\"2\\\",0\",\"iso_date\":\"\",\"active_minutes\":0,"
      "\"callers\":5,\"pct_active\":0.0,\"new_users\":0,\"minutes_per_caller\":0,\"public_posts\":"
      "0,\"private_posts\":0,\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,"
      "\"downloads\":0,\"download_kbytes\":0}\n"
      "{\"days_back\":0,\"date\":\"01/03/"
      "00\",\"iso_date\":\"2000-01-03\",\"active_minutes\":378,\"callers\":10,\"pct_active\":26.2,"
      "\"new_users\":0,\"minutes_per_caller\":38,\"public_posts\":0,\"private_posts\":0,"
      "\"feedback\":0,\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_"
      "kbytes\":0}\n");
}

TEST_F(Export, CsvByMonth) {
  EXPECT_EQ(
      exported({"--by", "month"}),
      "period,days,active_minutes,callers,pct_active,new_users,minutes_per_caller,public_posts,"
      "private_posts,feedback,errors,uploads,upload_kbytes,downloads,download_kbytes\r\n"
      "1999-12,2,1038,41,36.0,2,25,45,12,1,0,5,2150,48,18320\r\n"
      "2000-01,2,65913,65545,2288.6,65535,1,65535,65535,65535,65535,65535,2147483647,65535,-5\r\n"
      ",3,946,7,21.9,0,135,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(Export, CsvByYear) {
  EXPECT_EQ(
      exported({"--by", "year"}),
      "period,days,active_minutes,callers,pct_active,new_users,minutes_per_caller,"
      "public_posts,private_posts,feedback,errors,uploads,upload_kbytes,downloads,"
      "download_kbytes\r\n"
      "1999,2,1038,41,36.0,2,25,45,12,1,0,5,2150,48,18320\r\n"
      "2000,2,65913,65545,2288.6,65535,1,65535,65535,65535,65535,65535,2147483647,65535,-5\r\n"
      ",3,946,7,21.9,0,135,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(Export, JsonByYear) {
  EXPECT_EQ(
      exported({"--by", "year", "--format", "json"}),
      "[\n"
      "{\"period\":\"1999\",\"days\":2,\"active_minutes\":1038,\"callers\":41,\"pct_active\":36.0,"
      "\"new_users\":2,\"minutes_per_caller\":25,\"public_posts\":45,\"private_posts\":12,"
      "\"feedback\":1,\"errors\":0,\"uploads\":5,\"upload_kbytes\":2150,\"downloads\":48,"
      "\"download_kbytes\":18320},\n"
      "{\"period\":\"2000\",\"days\":2,\"active_minutes\":65913,\"callers\":65545,\"pct_active\":"
      "2288.6,\"new_users\":65535,\"minutes_per_caller\":1,\"public_posts\":65535,\"private_"
      "posts\":65535,\"feedback\":65535,\"errors\":65535,\"uploads\":65535,\"upload_kbytes\":"
      "2147483647,\"downloads\":65535,\"download_kbytes\":-5},\n"
      "{\"period\":\"\",\"days\":3,\"active_minutes\":946,\"callers\":7,\"pct_active\":21.9,\"new_"
      "users\":0,\"minutes_per_caller\":135,\"public_posts\":0,\"private_posts\":0,\"feedback\":0,"
      "\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_kbytes\":0}\n"
      "]\n");
}

TEST_F(Export, JsonLinesByMonth) {
  EXPECT_EQ(
      exported({"--by", "month", "--format", "jsonl"}),
      "{\"period\":\"1999-12\",\"days\":2,\"active_minutes\":1038,\"callers\":41,\"pct_active\":36."
      "0,\"new_users\":2,\"minutes_per_caller\":25,\"public_posts\":45,\"private_posts\":12,"
      "\"feedback\":1,\"errors\":0,\"uploads\":5,\"upload_kbytes\":2150,\"downloads\":48,"
      "\"download_kbytes\":18320}\n"
      "{\"period\":\"2000-01\",\"days\":2,\"active_minutes\":65913,\"callers\":65545,\"pct_"
      "active\":2288.6,\"new_users\":65535,\"minutes_per_caller\":1,\"public_posts\":65535,"
      "\"private_posts\":65535,\"feedback\":65535,\"errors\":65535,\"uploads\":65535,\"upload_"
      "kbytes\":2147483647,\"downloads\":65535,\"download_kbytes\":-5}\n"
      "{\"period\":\"\",\"days\":3,\"active_minutes\":946,\"callers\":7,\"pct_active\":21.9,\"new_"
      "users\":0,\"minutes_per_caller\":135,\"public_posts\":0,\"private_posts\":0,\"feedback\":0,"
      "\"errors\":0,\"uploads\":0,\"upload_kbytes\":0,\"downloads\":0,\"download_kbytes\":0}\n");
}

}  // namespace
}  // namespace tallix::test
