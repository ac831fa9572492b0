/* An interface unit for the TovmeW workstation, as a plugin.
 *
 * A plugin is a shared library that exports one function, tovme_unit_entry. The workstation never
 * loads it itself: a small host program (tovmew-unithost) loads it in a process of its own, as the
 * user who runs the workstation, and answers the workstation's calls. A plugin that crashes or stops
 * answering costs the running call, nothing more; the host is started anew at the next link check.
 *
 * The rules of the boundary:
 * - Plain C only: integers and UTF-8 texts. No C++ types, no exceptions (catch them all inside),
 *   no memory handed across that the other side must free.
 * - Every routine takes and gives 16-bit integers with the meanings of the workstation's
 *   interface-unit library: pages 0-15, addresses 0-255, data 0-255; a negative result is a
 *   failure, and -1 to -10 are the unit's own failure codes (memory, not connected, write error,
 *   read error, busy, acknowledge, data format, page, address, data not changed). A read that
 *   delivered no byte gives a result above 999; the page buffer holds -1 for a byte the camcorder
 *   does not have.
 * - Calls come one at a time, from one thread, in the order the workstation makes them.
 * - Write nothing to standard output; the host sends it to standard error with the plugin's other
 *   diagnostics.
 *
 * The version rule: TOVME_UNIT_ABI_VERSION changes whenever this table changes in any way. The host
 * asks for the version it was built with; a plugin that speaks another one gives its table anyway,
 * with its own version in abi_version (the host then refuses it, naming both), or NULL. abi_version
 * and close keep their places in every version, so a host can always read them.
 */
#ifndef TOVME_UNIT_H
#define TOVME_UNIT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOVME_UNIT_ABI_VERSION 1u

/* The name of the one function a plugin exports. */
#define TOVME_UNIT_ENTRY_NAME "tovme_unit_entry"

typedef struct tovme_unit {
    /* The version of this table the plugin speaks. */
    uint32_t abi_version;
    /* Called once, last: release everything the entry function took. May be NULL. */
    void (*close)(void);
    /* The plugin's name and version, UTF-8, valid until close. */
    const char* name;
    const char* version;

    /* The routines. Every one must be set. */
    int16_t (*Kiro_Open)(int16_t port);
    void (*Kiro_Close)(void);
    int16_t (*SKiro_Read)(int16_t page, int16_t address);
    int16_t (*SKiro_Get_Page)(void);
    int16_t (*SKiro_Get_Address)(void);
    int16_t (*SKiro_Get_Byte)(void);
    int16_t (*SKiro_Write)(int16_t page, int16_t address, int16_t data);
    int16_t (*SKiro_Write_Only)(int16_t page, int16_t address, int16_t data);
    int16_t (*SKiro_Set)(int16_t page, int16_t address, int16_t data);
    int16_t (*SKiro_Store)(void);
    int16_t (*SKiro_Page_Read)(int16_t page);
    int16_t (*SKiro_Get_Data)(int16_t page, int16_t index);
    int16_t (*SKiro_Set_Data)(int16_t page, int16_t index, int16_t data);
    int16_t (*SKiro_PWrite)(int16_t page);
    int16_t (*SKiro_Direct_Page_Set)(int16_t page);
    int16_t (*SKiro_Read_Address)(int16_t address);
    int16_t (*SKiro_Version)(void);
    int16_t (*NKiro_Cmd_Start)(int16_t command, int16_t sub_command, int16_t arg3, int16_t arg4);
    int16_t (*NKiro_Cmd_Stop)(int16_t command, int16_t sub_command, int16_t arg3, int16_t arg4);
    int16_t (*NKiro_Status)(int16_t channel);
} tovme_unit;

/* The entry function: abi_version is the version the host speaks, params the parameter text the
 * technician gave with the plugin (UTF-8, empty when none; valid during the call only). Returns the
 * plugin's table, which stays valid until its close, or NULL when the plugin cannot work with these
 * parameters. Called once per host process. */
typedef const tovme_unit* (*tovme_unit_entry_fn)(uint32_t abi_version, const char* params);

#if defined(__GNUC__)
#define TOVME_UNIT_EXPORT __attribute__((visibility("default")))
#else
#define TOVME_UNIT_EXPORT
#endif

/* What a plugin defines. */
TOVME_UNIT_EXPORT const tovme_unit* tovme_unit_entry(uint32_t abi_version, const char* params);

#ifdef __cplusplus
}
#endif

#endif /* TOVME_UNIT_H */
