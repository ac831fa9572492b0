/* Interface unit plugins that misbehave, for the tests of the unit host. Plain C, so the header is
 * proven to be C.
 *
 * The parameter text "WHAT:ROUTINE" makes the plugin misbehave in that routine:
 *   abort    the process ends with abort()
 *   hang     the call never returns
 *   garbage  bytes that are no answer are written to the host's socket before the answer
 * Otherwise it is a tiny unit: Kiro_Open(0x378) answers 0, SKiro_Read gives the address (and
 * SKiro_Get_Byte the last one read), a write 0, SKiro_Version 0x0101.
 *
 * Built several times: TEST_UNIT_ABI sets the version it claims, TEST_UNIT_MISSING leaves out
 * NKiro_Status, TEST_UNIT_NO_ENTRY names its entry function wrongly. */
#include "tovme/unit.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#ifndef TEST_UNIT_ABI
#define TEST_UNIT_ABI TOVME_UNIT_ABI_VERSION
#endif

static char what[16];
static char routine[32];

/* Misbehaves here when the parameters say so. */
static void at(const char* name) {
    if (strcmp(name, routine) != 0) return;
    if (strcmp(what, "abort") == 0) abort();
    if (strcmp(what, "hang") == 0) {
        sigset_t none;
        sigemptyset(&none);
        for (;;) sigsuspend(&none);
    }
    if (strcmp(what, "garbage") == 0) {
        static const char junk[] = "not an answer, not at all";
        ssize_t ignored = write(3, junk, sizeof junk);
        (void)ignored;
    }
}

static int16_t Open(int16_t port) { at("Kiro_Open"); return port == 0x378 ? 0 : -2; }
static void Close(void) { at("Kiro_Close"); }
static int16_t last_read;
static int16_t Read(int16_t page, int16_t address) { (void)page; at("SKiro_Read"); return last_read = address; }
static int16_t GetPage(void) { at("SKiro_Get_Page"); return 0; }
static int16_t GetAddress(void) { at("SKiro_Get_Address"); return 0; }
static int16_t GetByte(void) { at("SKiro_Get_Byte"); return last_read; }
static int16_t Write(int16_t p, int16_t a, int16_t d) { (void)p; (void)a; (void)d; at("SKiro_Write"); return 0; }
static int16_t WriteOnly(int16_t p, int16_t a, int16_t d) { (void)p; (void)a; (void)d; at("SKiro_Write_Only"); return 0; }
static int16_t Set(int16_t p, int16_t a, int16_t d) { (void)p; (void)a; (void)d; at("SKiro_Set"); return 0; }
static int16_t Store(void) { at("SKiro_Store"); return 0; }
static int16_t PageRead(int16_t p) { (void)p; at("SKiro_Page_Read"); return 0; }
static int16_t GetData(int16_t p, int16_t i) { (void)p; at("SKiro_Get_Data"); return i; }
static int16_t SetData(int16_t p, int16_t i, int16_t d) { (void)p; (void)i; (void)d; at("SKiro_Set_Data"); return 0; }
static int16_t PWrite(int16_t p) { (void)p; at("SKiro_PWrite"); return 0; }
static int16_t DirectPageSet(int16_t p) { (void)p; at("SKiro_Direct_Page_Set"); return 0; }
static int16_t ReadAddress(int16_t a) { at("SKiro_Read_Address"); return a; }
static int16_t Version(void) { at("SKiro_Version"); return 0x0101; }
static int16_t CmdStart(int16_t c, int16_t s, int16_t a3, int16_t a4) { (void)c; (void)s; (void)a3; (void)a4; at("NKiro_Cmd_Start"); return 0; }
static int16_t CmdStop(int16_t c, int16_t s, int16_t a3, int16_t a4) { (void)c; (void)s; (void)a3; (void)a4; at("NKiro_Cmd_Stop"); return 0; }
#ifndef TEST_UNIT_MISSING
static int16_t Status(int16_t channel) { (void)channel; at("NKiro_Status"); return 0; }
#endif

static void Finish(void) {}

static const tovme_unit table = {
    TEST_UNIT_ABI, Finish, "Test unit", "1.0",
    Open, Close, Read, GetPage, GetAddress, GetByte, Write, WriteOnly, Set, Store, PageRead, GetData, SetData,
    PWrite, DirectPageSet, ReadAddress, Version, CmdStart, CmdStop,
#ifdef TEST_UNIT_MISSING
    NULL,
#else
    Status,
#endif
};

#ifdef TEST_UNIT_NO_ENTRY
TOVME_UNIT_EXPORT const tovme_unit* tovme_unit_start(uint32_t abi_version, const char* params)
#else
const tovme_unit* tovme_unit_entry(uint32_t abi_version, const char* params)
#endif
{
    (void)abi_version;
    const char* colon = strchr(params, ':');
    if (strcmp(params, "refuse") == 0) return NULL;
    if (colon && (size_t)(colon - params) < sizeof what && strlen(colon + 1) < sizeof routine) {
        memcpy(what, params, (size_t)(colon - params));
        strcpy(routine, colon + 1);
    }
    return &table;
}
