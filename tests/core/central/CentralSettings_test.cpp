#include <gtest/gtest.h>

#include <variant>

#include "core/records/CentralRecord.h"
#include "core/records/CentralTexts.h"
#include "core/records/RecordId.h"
#include "core/records/RecordSettings.h"
#include "core/records/RecordShipping.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace tovme;
using namespace std::chrono_literals;

TEST(CentralSetting, APasswordIsRefusedAndSaysWhereItBelongs) {
    struct Case {
        const char* central;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"service=lab", std::nullopt},
        {"host=db.example dbname=records user=bench07 sslmode=verify-full", std::nullopt},
        {"postgresql://bench07@db.example/records?sslmode=require", std::nullopt},
        {"host=db.example user=bench07 password=secret", CentralPasswordRefusedText()},
        {"host=db.example user=bench07 password='se cret'", CentralPasswordRefusedText()},
        {"postgresql://bench07:secret@db.example/records", CentralPasswordRefusedText()},
        {"postgresql://db.example/records?password=secret", CentralPasswordRefusedText()},
        {"host='db.example", CentralSettingUnreadableText("unterminated quoted string in connection info string")},
        {"nonsense", CentralSettingUnreadableText("missing \"=\" after \"nonsense\" in connection info string")},
    };
    for (const Case& c : cases) EXPECT_EQ(CentralSettingProblem(c.central), c.problem) << c.central;
    EXPECT_EQ(CentralPasswordRefusedText(),
              "The central database setting ([Records] Central= in TovmeW.ini) holds a password. Passwords do "
              "not belong in TovmeW.ini: put it in ~/.pgpass, or name a service (Central=service=NAME) of "
              "~/.pg_service.conf and keep its password in ~/.pgpass. No record is sent until the setting is "
              "mended.");
}

TEST(CentralSetting, WorkstationAndTechnicianDefaultToHostAndLogin) {
    test::TempFolder folder;
    const auto ini = folder.path() / "TovmeW.ini";
    test::writeText(ini, "[Records]\nCentral=service=lab\n");
    RecordSettings read = ReadRecordSettings(ini);
    EXPECT_EQ(read.central, "service=lab");
    EXPECT_EQ(read.workstation, HostName());
    EXPECT_EQ(read.technician, LoginName());
    EXPECT_FALSE(read.workstation.empty());
    EXPECT_FALSE(read.technician.empty());

    test::writeText(ini, "[Records]\nWorkstation=Bench 7\nTechnician=Sato\n");
    read = ReadRecordSettings(ini);
    EXPECT_EQ(read.central, "");
    EXPECT_EQ(read.workstation, "Bench 7");
    EXPECT_EQ(read.technician, "Sato");
}

TEST(CentralShipping, WaitsLongerAfterEachFailure) {
    const std::pair<int, std::chrono::seconds> cases[] = {{0, 0s},  {1, 5s},   {2, 10s},  {3, 20s},
                                                          {5, 80s}, {6, 160s}, {7, 300s}, {50, 300s}};
    for (const auto& [failures, delay] : cases) EXPECT_EQ(RetryDelay(failures), delay) << failures;
}

TEST(CentralRecord, ReadsBothRecordVersionsAndRefusesOthers) {
    const std::string v2 = R"({"recordVersion":2,"id":"0b7e2b4e-8f0a-4a39-9c55-1d2f3a4b5c6d",
        "workstation":"bench-07","technician":"sato","kind":"autotest","model":"M","dest":"J","system":"NTSC",
        "serialNo":"S1","button":null,"start":"2026-12-13T10:00:00.000+01:00","end":"2026-12-13T10:00:02.000+01:00",
        "outcome":{"result":"ng","step":3,"action":"Check"},"program":{"name":"TovmeW","version":"3.0"}})";
    auto read = ReadCentralRecord(v2);
    ASSERT_TRUE(std::holds_alternative<CentralRecord>(read)) << std::get<std::string>(read);
    const CentralRecord& r = std::get<CentralRecord>(read);
    EXPECT_EQ(r.id, "0b7e2b4e-8f0a-4a39-9c55-1d2f3a4b5c6d");
    EXPECT_EQ(r.workstation, "bench-07");
    EXPECT_EQ(r.technician, "sato");
    EXPECT_EQ(r.outcome, "ng");
    EXPECT_EQ(r.serial, "S1");
    EXPECT_EQ(r.buttonNumber, std::nullopt);
    EXPECT_EQ(r.programVersion, "3.0");
    EXPECT_EQ(r.end, "2026-12-13T10:00:02.000+01:00");

    const std::string v1 = R"({"recordVersion":1,"kind":"adjustment","model":"M","dest":"J","system":"PAL",
        "button":{"number":4,"title":"T"},"start":"2026-12-13T10:00:00.000+01:00","outcome":{"result":"completed"}})";
    auto old = ReadCentralRecord(v1);
    ASSERT_TRUE(std::holds_alternative<CentralRecord>(old)) << std::get<std::string>(old);
    EXPECT_EQ(std::get<CentralRecord>(old).id, DerivedRecordId(v1));
    EXPECT_TRUE(IsRecordId(DerivedRecordId(v1)));
    EXPECT_NE(DerivedRecordId(v1), DerivedRecordId(v1 + " "));
    EXPECT_EQ(std::get<CentralRecord>(old).workstation, std::nullopt);
    EXPECT_EQ(std::get<CentralRecord>(old).buttonNumber, 4);

    const std::pair<std::string, std::string> refused[] = {
        {R"({"recordVersion":3})", "record version 3 is not known to this program"},
        {R"({"recordVersion":0})", "record version 0 is not known to this program"},
        {R"({"kind":"adjustment"})", "no record version"},
        {R"({"recordVersion":2,"id":"nope"})", "no record id"},
        {R"([1,2])", "not a run record"},
        {"{", "not valid JSON"},
        {R"({"recordVersion":1,"kind":"x","start":"yesterday","outcome":{"result":"ng"}})", "start is not a time"},
        {R"({"recordVersion":1,"kind":"x","start":"2026-12-13T10:00:00.000+01:00","outcome":{"result":"maybe"}})",
         "unknown outcome"},
    };
    for (const auto& [text, reason] : refused) {
        const auto result = ReadCentralRecord(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << text;
        EXPECT_EQ(std::get<std::string>(result), reason) << text;
    }
}

TEST(RecordId, NewIdsAreUuidsAndDiffer) {
    const std::string a = NewRecordId(), b = NewRecordId();
    EXPECT_TRUE(IsRecordId(a)) << a;
    EXPECT_NE(a, b);
    EXPECT_EQ(a[14], '4') << "a random (version 4) UUID";
    EXPECT_FALSE(IsRecordId("0b7e2b4e-8f0a-4a39-9c55-1d2f3a4b5c6"));
    EXPECT_FALSE(IsRecordId("0b7e2b4e-8f0a-4a39-9c55-1d2f3a4b5c6dx"));
}
