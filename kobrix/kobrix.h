/* libkobrix: the card maker's driver library for Linux.
 *
 * All 33 entry points have C linkage. Six of them do real work:
 *
 *   GetNumCards    the number of cards, that is PCI functions whose vendor ID
 *                  is KOBRIX_VENDOR_ID, whatever their model.
 *   QueryCardInfo  the device ID and base address of card `index`; cards are
 *                  ordered by PCI slot name, so an index names the same card
 *                  for as long as the machine's cards stay the same.
 *   RelInPortB, RelInPort, RelInPortL, RelInPortDWord
 *                  read 8, 16, 32 and 32 bits at an offset of card `index`'s
 *                  base range, through the kernel's file for that range.
 *
 * The other 27 exist so that a program resolving the whole set finds them.
 * They touch no hardware, write through none of their pointers and always
 * return 0, which means failure. Nothing in this library writes to a card.
 *
 * Environment:
 *   KOBRIX_VENDOR_ID   the maker's vendor ID in hexadecimal, with or without
 *                      0x. Unset or empty: FFFF, which no real device carries
 *                      (it is what an empty slot reads as), so by default no
 *                      card is found. Set to anything else that is not 1 to 4
 *                      hex digits: no card is found and one warning goes to
 *                      standard error.
 *   KOBRIX_PCI_SYSFS   the PCI tree to read instead of /sys/bus/pci; a folder
 *                      of the same shape, <dir>/devices/<slot>/{vendor,device,
 *                      resource, and enable and the driver link for the
 *                      diagnostics}. Unset or empty: /sys/bus/pci.
 */
#ifndef KOBRIX_KOBRIX_H
#define KOBRIX_KOBRIX_H

#include <stdint.h>

#define KOBRIX_SONAME "libkobrix.so.1"
#define KOBRIX_DEFAULT_VENDOR_ID 0xFFFFu

#if defined(__GNUC__)
#define KOBRIX_API __attribute__((visibility("default")))
#else
#define KOBRIX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The 33 entry points, in the order a program looks them up, as one list:
 * X(name, parameters, role). The prototypes and pointer types below, the
 * binding that resolves them and the library that defines them all expand
 * this list, so none of them can drift from the others. The role is
 * KOBRIX_WORKS for the two that list the cards, KOBRIX_READS for the four
 * relative reads and KOBRIX_STUB for the 27 that only return 0.
 *
 *   GetNumCards()      the number of cards; 0 when there are none or the tree
 *                      cannot be read. Each call lists the tree afresh, and
 *                      the card indexes of every other call refer to that
 *                      listing (a call without one for the tree and vendor
 *                      ID in use makes one).
 *   QueryCardInfo(...) card `index` (0 .. GetNumCards() - 1). Returns
 *                      non-zero with *deviceId set to the PCI device ID and
 *                      *base to the card's base: the start of its first I/O
 *                      range or, if it has none, of its BAR0. Returns 0 and
 *                      writes nothing for an index out of range, a null out
 *                      pointer, a card whose files cannot be read or parsed,
 *                      a base range that is not assigned (KobrixCardBase
 *                      says why), or a base that does not fit 32 bits (a
 *                      64-bit memory BAR is never cut short into a wrong
 *                      address). The two trailing pointers are reserved:
 *                      pass null; they are neither read nor written.
 *   RelInPortB(index, offset, value) and the wider RelInPort (16 bits),
 *                      RelInPortL and RelInPortDWord (32 bits): the port at
 *                      card `index`'s base + offset, read through the
 *                      resourceN file of the range the base comes from (the
 *                      kernel reads the port for a read of that file at the
 *                      offset; only root may). Little-endian, as the ports.
 *                      Returns non-zero with *value set, or 0 and writes
 *                      nothing: a bad index or null pointer, a base range
 *                      that is not an assigned I/O range, an offset whose
 *                      bytes do not all lie in the range, or a file that
 *                      cannot be read. The file is opened read-only.
 *                      KobrixCardInPort says why a read failed.
 *   the other 27       not implemented on Linux: each returns 0 and does
 *                      nothing. Absolute ports (InPort...) are refused: a
 *                      port outside the card's own range belongs to some
 *                      other device. No entry point writes to a port.
 */
#define KOBRIX_ENTRY_POINTS(X)                                                                     \
    X(GetNumCards, (void), KOBRIX_WORKS)                                                           \
    X(QueryCardInfo,                                                                               \
      (int32_t index, uint32_t * deviceId, uint32_t * base, void* reserved1, void* reserved2),     \
      KOBRIX_WORKS)                                                                                \
    X(QueryBARBase, (int32_t index, int32_t bar, uint32_t * base), KOBRIX_STUB)                    \
    X(WaitForIRQ, (int32_t index, uint32_t timeoutMs), KOBRIX_STUB)                                \
    X(COSWaitForIRQ, (int32_t index, uint32_t timeoutMs), KOBRIX_STUB)                             \
    X(WDGHandleIRQ, (int32_t index), KOBRIX_STUB)                                                  \
    X(AbortRequest, (int32_t index), KOBRIX_STUB)                                                  \
    X(CloseCard, (int32_t index), KOBRIX_STUB)                                                     \
    X(WDGInit, (int32_t index), KOBRIX_STUB)                                                       \
    X(WDGSetTimeout, (int32_t index, uint32_t timeout), KOBRIX_STUB)                               \
    X(WDGSetResetDuration, (int32_t index, uint32_t duration), KOBRIX_STUB)                        \
    X(WDGPet, (int32_t index), KOBRIX_STUB)                                                        \
    X(WDGReadTemp, (int32_t index, int32_t * temperature), KOBRIX_STUB)                            \
    X(WDGReadStatus, (int32_t index, uint32_t * status), KOBRIX_STUB)                              \
    X(WDGStart, (int32_t index), KOBRIX_STUB)                                                      \
    X(WDGStop, (int32_t index), KOBRIX_STUB)                                                       \
    X(EmergencyReboot, (int32_t index), KOBRIX_STUB)                                               \
    X(InPortB, (uint32_t port, uint8_t * value), KOBRIX_STUB)                                      \
    X(OutPortB, (uint32_t port, uint8_t value), KOBRIX_STUB)                                       \
    X(InPort, (uint32_t port, uint16_t * value), KOBRIX_STUB)                                      \
    X(OutPort, (uint32_t port, uint16_t value), KOBRIX_STUB)                                       \
    X(InPortL, (uint32_t port, uint32_t * value), KOBRIX_STUB)                                     \
    X(OutPortL, (uint32_t port, uint32_t value), KOBRIX_STUB)                                      \
    X(InPortDWord, (uint32_t port, uint32_t * value), KOBRIX_STUB)                                 \
    X(OutPortDWord, (uint32_t port, uint32_t value), KOBRIX_STUB)                                  \
    X(RelInPortB, (int32_t index, uint32_t offset, uint8_t * value), KOBRIX_READS)                 \
    X(RelOutPortB, (int32_t index, uint32_t offset, uint8_t value), KOBRIX_STUB)                   \
    X(RelInPort, (int32_t index, uint32_t offset, uint16_t * value), KOBRIX_READS)                 \
    X(RelOutPort, (int32_t index, uint32_t offset, uint16_t value), KOBRIX_STUB)                   \
    X(RelInPortL, (int32_t index, uint32_t offset, uint32_t * value), KOBRIX_READS)                \
    X(RelOutPortL, (int32_t index, uint32_t offset, uint32_t value), KOBRIX_STUB)                  \
    X(RelInPortDWord, (int32_t index, uint32_t offset, uint32_t * value), KOBRIX_READS)            \
    X(RelOutPortDWord, (int32_t index, uint32_t offset, uint32_t value), KOBRIX_STUB)

#define KOBRIX_DECLARE(name, params, role) KOBRIX_API int32_t name params;
KOBRIX_ENTRY_POINTS(KOBRIX_DECLARE)

/* ---- Diagnostics --------------------------------------------------------
 *
 * Additions to the 33, for a program that wants to tell its user why a card
 * is not listed. They say what the two working entry points see, on the
 * same tree, with the same vendor ID and the same card indexes (those of
 * the last GetNumCards listing), and read each card's files afresh on each
 * call. A program must not require them: an older library lacks them.
 *
 * They answer with a result code. Out-values are written only on KOBRIX_OK.
 * A text goes into the caller's buffer of `size` bytes, NUL included; on
 * any failure with a buffer of at least one byte the buffer holds the empty
 * string. Nothing is ever written past `size` bytes, and a too-small buffer
 * is refused rather than filled with a cut-down text (PATH_MAX bytes always
 * suffice).
 */
#define KOBRIX_OK 0
#define KOBRIX_E_ARGUMENT (-1)    /* a null pointer, a zero size or a negative index */
#define KOBRIX_E_NO_CARD (-2)     /* the index is not below GetNumCards() */
#define KOBRIX_E_SPACE (-3)       /* the text and its NUL do not fit the buffer */
#define KOBRIX_E_UNREADABLE (-4)  /* the card's file cannot be read (an I/O error) */
#define KOBRIX_E_NONE (-5)        /* the card has none: no base range, no driver bound */
#define KOBRIX_E_SETTING (-6)     /* KOBRIX_VENDOR_ID is set but is not a vendor ID */
#define KOBRIX_E_MEMORY (-7)      /* the library ran out of memory */
#define KOBRIX_E_MISSING (-8)     /* the card's file is not there */
#define KOBRIX_E_DENIED (-9)      /* permission to read the card's file is denied */
#define KOBRIX_E_MALFORMED (-10)  /* the card's file does not hold what it should */
#define KOBRIX_E_UNASSIGNED (-11) /* the card's base range is not assigned */
#define KOBRIX_E_RANGE (-12)      /* the card's base lies above 32 bits */
#define KOBRIX_E_OFFSET (-13)     /* the bytes asked for do not all lie in the card's range */
#define KOBRIX_E_SHORT (-14)      /* the range's file ends before the bytes asked for */
#define KOBRIX_E_NOT_IO (-15)     /* the card's base range is memory, not I/O ports */
#define KOBRIX_E_NOT_A_FILE                                                                        \
    (-16) /* a link, a device, a FIFO or a folder stands where the                                 \
           * card's file should; it was not opened */

/* What KobrixCardBase says the base range is. */
#define KOBRIX_RANGE_IO 1
#define KOBRIX_RANGE_MEMORY 2

/* What KobrixPciTreeState answers. */
#define KOBRIX_TREE_READABLE 0     /* <folder>/devices can be listed */
#define KOBRIX_TREE_MISSING 1      /* the folder has no devices folder */
#define KOBRIX_TREE_DENIED 2       /* permission to list it is denied */
#define KOBRIX_TREE_INVALID 3      /* not a folder of the expected shape, or another error */
#define KOBRIX_TREE_NO_FOLDER 4    /* the folder itself does not exist */
#define KOBRIX_TREE_NOT_A_FOLDER 5 /* the name is that of a file, not a folder */

/* The PCI tree in use: KOBRIX_PCI_SYSFS, or /sys/bus/pci when that is unset
 * or empty. */
KOBRIX_API int32_t KobrixPciFolder(char* buffer, uint32_t size);
/* Whether that tree can be listed: a KOBRIX_TREE_ value. */
KOBRIX_API int32_t KobrixPciTreeState(void);
/* The vendor ID that cards are counted by (see KOBRIX_VENDOR_ID above);
 * KOBRIX_E_SETTING when the variable is malformed, so no card is counted. */
KOBRIX_API int32_t KobrixVendorId(uint32_t* vendorId);
/* How many device folders the last listing could not read the vendor of
 * (permission denied, an I/O error): any of them may be a card that is not
 * counted. */
KOBRIX_API int32_t KobrixUnreadableDevices(uint32_t* count);
/* How many device folders the last listing could read but found no vendor
 * ID in (the vendor file missing, not a file, or not an ID; an entry that
 * is not a folder), and in firstSlot the name of the first of them (the
 * empty string when there is none). Any of them may be a card that is not
 * counted. */
KOBRIX_API int32_t KobrixMalformedDevices(uint32_t* count, char* firstSlot, uint32_t size);

/* Card `index`, numbered as for GetNumCards and QueryCardInfo. Each fails
 * with KOBRIX_E_ARGUMENT or KOBRIX_E_NO_CARD for a bad index. */
/* The slot name, e.g. "0000:00:05.0". */
KOBRIX_API int32_t KobrixCardSlot(int32_t index, char* buffer, uint32_t size);
/* The PCI device ID. */
KOBRIX_API int32_t KobrixCardDeviceId(int32_t index, uint32_t* deviceId);
/* The card's base as QueryCardInfo takes it: the range it comes from (the
 * first I/O range among the six BARs, else BAR0) as a KOBRIX_RANGE_ value
 * in *range, and its start in *base. KOBRIX_OK exactly when QueryCardInfo
 * lists the base. Otherwise KOBRIX_E_NONE (neither an I/O range nor a BAR0
 * in use), KOBRIX_E_UNASSIGNED (the range is not assigned: the kernel shows
 * it unset, disabled or at 0), KOBRIX_E_RANGE (it starts above 32 bits),
 * or why the resource file cannot be read. *range is written on KOBRIX_OK,
 * KOBRIX_E_UNASSIGNED and KOBRIX_E_RANGE; *base only on KOBRIX_OK. */
KOBRIX_API int32_t KobrixCardBase(int32_t index, uint32_t* base, int32_t* range);
/* 1 if the kernel has the device enabled (its enable file is not 0), else 0. */
KOBRIX_API int32_t KobrixCardEnabled(int32_t index, int32_t* enabled);
/* The name of the kernel driver bound to the card; KOBRIX_E_NONE when no
 * driver is bound. */
KOBRIX_API int32_t KobrixCardDriver(int32_t index, char* buffer, uint32_t size);
/* The file the relative reads of card `index` go through, with its path:
 * "<folder>/devices/<slot>/resource0", say. KOBRIX_E_NONE when the card has
 * no assigned base range, KOBRIX_E_NOT_IO when that range is memory. */
KOBRIX_API int32_t KobrixCardPortFile(int32_t index, char* buffer, uint32_t size);
/* What RelInPortB (width 1), RelInPort (2) and RelInPortL (4) do, with the
 * reason when they fail: KOBRIX_E_OFFSET, KOBRIX_E_SHORT, KOBRIX_E_NOT_IO,
 * KOBRIX_E_NONE (no assigned base range), KOBRIX_E_ARGUMENT (another
 * width), or why the file cannot be read. *value is written only on
 * KOBRIX_OK, with the bytes in its low `width` bytes. */
KOBRIX_API int32_t KobrixCardInPort(int32_t index, uint32_t offset, uint32_t width,
                                    uint32_t* value);

/* A file the answers below read that is missing, unreadable, malformed or
 * not a regular file gives KOBRIX_E_MISSING, KOBRIX_E_DENIED,
 * KOBRIX_E_MALFORMED, KOBRIX_E_UNREADABLE or KOBRIX_E_NOT_A_FILE. A file is
 * opened only once it is seen to be a regular file itself: a symbolic link
 * in its place is not followed, and a device is never opened. */

/* The diagnostics as one list, X(name, parameters), for the binding. */
#define KOBRIX_DIAGNOSTICS(X)                                                                      \
    X(KobrixPciFolder, (char* buffer, uint32_t size))                                              \
    X(KobrixPciTreeState, (void))                                                                  \
    X(KobrixVendorId, (uint32_t * vendorId))                                                       \
    X(KobrixUnreadableDevices, (uint32_t * count))                                                 \
    X(KobrixMalformedDevices, (uint32_t * count, char* firstSlot, uint32_t size))                  \
    X(KobrixCardSlot, (int32_t index, char* buffer, uint32_t size))                                \
    X(KobrixCardDeviceId, (int32_t index, uint32_t * deviceId))                                    \
    X(KobrixCardBase, (int32_t index, uint32_t * base, int32_t * range))                           \
    X(KobrixCardEnabled, (int32_t index, int32_t * enabled))                                       \
    X(KobrixCardDriver, (int32_t index, char* buffer, uint32_t size))                              \
    X(KobrixCardPortFile, (int32_t index, char* buffer, uint32_t size))                            \
    X(KobrixCardInPort, (int32_t index, uint32_t offset, uint32_t width, uint32_t * value))

/* Pointer types for programs that resolve the entry points at run time. */
#define KOBRIX_POINTER_TYPE(name, params, ...) typedef int32_t(*T##name) params;
KOBRIX_ENTRY_POINTS(KOBRIX_POINTER_TYPE)
KOBRIX_DIAGNOSTICS(KOBRIX_POINTER_TYPE)

#ifdef __cplusplus
}
#endif

#endif
