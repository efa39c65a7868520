/* libkobrix: the card maker's driver library for Linux.
 *
 * All 33 entry points have C linkage. Two of them do real work:
 *
 *   GetNumCards    the number of cards, that is PCI functions whose vendor ID
 *                  is KOBRIX_VENDOR_ID, whatever their model.
 *   QueryCardInfo  the device ID and base address of card `index`; cards are
 *                  ordered by PCI slot name, so an index names the same card
 *                  for as long as the machine's cards stay the same.
 *
 * The other 31 exist so that a program resolving the whole set finds them.
 * They touch no hardware, write through none of their pointers and always
 * return 0, which means failure.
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

/* The number of cards; 0 when there are none or the tree cannot be read. */
KOBRIX_API int32_t GetNumCards(void);

/* Card `index` (0 .. GetNumCards() - 1). Returns non-zero with *deviceId set
 * to the PCI device ID and *base to the card's first I/O port range, or, if it
 * has none, its BAR0. Returns 0 and writes nothing for an index out of range,
 * a null out pointer, a card whose files cannot be read or parsed, or a base
 * that does not fit 32 bits (a 64-bit memory BAR is never cut short into a
 * wrong address). The two trailing pointers are reserved: pass null; they are
 * neither read nor written. */
KOBRIX_API int32_t QueryCardInfo(int32_t index, uint32_t* deviceId, uint32_t* base, void* reserved1,
                                 void* reserved2);

/* Not implemented on Linux: each returns 0 and does nothing. */
KOBRIX_API int32_t QueryBARBase(int32_t index, int32_t bar, uint32_t* base);
KOBRIX_API int32_t WaitForIRQ(int32_t index, uint32_t timeoutMs);
KOBRIX_API int32_t COSWaitForIRQ(int32_t index, uint32_t timeoutMs);
KOBRIX_API int32_t WDGHandleIRQ(int32_t index);
KOBRIX_API int32_t AbortRequest(int32_t index);
KOBRIX_API int32_t CloseCard(int32_t index);

KOBRIX_API int32_t WDGInit(int32_t index);
KOBRIX_API int32_t WDGSetTimeout(int32_t index, uint32_t timeout);
KOBRIX_API int32_t WDGSetResetDuration(int32_t index, uint32_t duration);
KOBRIX_API int32_t WDGPet(int32_t index);
KOBRIX_API int32_t WDGReadTemp(int32_t index, int32_t* temperature);
KOBRIX_API int32_t WDGReadStatus(int32_t index, uint32_t* status);
KOBRIX_API int32_t WDGStart(int32_t index);
KOBRIX_API int32_t WDGStop(int32_t index);
KOBRIX_API int32_t EmergencyReboot(int32_t index);

/* Port access by absolute port number. */
KOBRIX_API int32_t InPortB(uint32_t port, uint8_t* value);
KOBRIX_API int32_t OutPortB(uint32_t port, uint8_t value);
KOBRIX_API int32_t InPort(uint32_t port, uint16_t* value);
KOBRIX_API int32_t OutPort(uint32_t port, uint16_t value);
KOBRIX_API int32_t InPortL(uint32_t port, uint32_t* value);
KOBRIX_API int32_t OutPortL(uint32_t port, uint32_t value);
KOBRIX_API int32_t InPortDWord(uint32_t port, uint32_t* value);
KOBRIX_API int32_t OutPortDWord(uint32_t port, uint32_t value);

/* Port access relative to card `index`'s base address. */
KOBRIX_API int32_t RelInPortB(int32_t index, uint32_t offset, uint8_t* value);
KOBRIX_API int32_t RelOutPortB(int32_t index, uint32_t offset, uint8_t value);
KOBRIX_API int32_t RelInPort(int32_t index, uint32_t offset, uint16_t* value);
KOBRIX_API int32_t RelOutPort(int32_t index, uint32_t offset, uint16_t value);
KOBRIX_API int32_t RelInPortL(int32_t index, uint32_t offset, uint32_t* value);
KOBRIX_API int32_t RelOutPortL(int32_t index, uint32_t offset, uint32_t value);
KOBRIX_API int32_t RelInPortDWord(int32_t index, uint32_t offset, uint32_t* value);
KOBRIX_API int32_t RelOutPortDWord(int32_t index, uint32_t offset, uint32_t value);

/* ---- Diagnostics --------------------------------------------------------
 *
 * Additions to the 33, for a program that wants to tell its user why a card
 * is not listed. They say what the two working entry points see, on the
 * same tree, with the same vendor ID and the same card indexes, and read
 * the tree afresh on each call. A program must not require them: an older
 * library lacks them.
 *
 * They answer with a result code. Out-values are written only on KOBRIX_OK.
 * A text goes into the caller's buffer of `size` bytes, NUL included; on
 * any failure with a buffer of at least one byte the buffer holds the empty
 * string. Nothing is ever written past `size` bytes, and a too-small buffer
 * is refused rather than filled with a cut-down text (PATH_MAX bytes always
 * suffice).
 */
#define KOBRIX_OK 0
#define KOBRIX_E_ARGUMENT (-1)   /* a null pointer, a zero size or a negative index */
#define KOBRIX_E_NO_CARD (-2)    /* the index is not below GetNumCards() */
#define KOBRIX_E_SPACE (-3)      /* the text and its NUL do not fit the buffer */
#define KOBRIX_E_UNREADABLE (-4) /* the card's file is missing, unreadable or malformed */
#define KOBRIX_E_NONE (-5)       /* the card has none: no I/O range, no driver bound */
#define KOBRIX_E_SETTING (-6)    /* KOBRIX_VENDOR_ID is set but is not a vendor ID */
#define KOBRIX_E_MEMORY (-7)     /* the library ran out of memory */

/* What KobrixPciTreeState answers. */
#define KOBRIX_TREE_READABLE 0 /* <folder>/devices can be listed */
#define KOBRIX_TREE_MISSING 1  /* the folder or its devices folder does not exist */
#define KOBRIX_TREE_DENIED 2   /* permission to list it is denied */
#define KOBRIX_TREE_INVALID 3  /* not a folder of the expected shape, or another error */

/* The PCI tree in use: KOBRIX_PCI_SYSFS, or /sys/bus/pci when that is unset
 * or empty. */
KOBRIX_API int32_t KobrixPciFolder(char* buffer, uint32_t size);
/* Whether that tree can be listed: a KOBRIX_TREE_ value. */
KOBRIX_API int32_t KobrixPciTreeState(void);
/* The vendor ID that cards are counted by (see KOBRIX_VENDOR_ID above);
 * KOBRIX_E_SETTING when the variable is malformed, so no card is counted. */
KOBRIX_API int32_t KobrixVendorId(uint32_t* vendorId);

/* Card `index`, numbered as for GetNumCards and QueryCardInfo. Each fails
 * with KOBRIX_E_ARGUMENT or KOBRIX_E_NO_CARD for a bad index. */
/* The slot name, e.g. "0000:00:05.0". */
KOBRIX_API int32_t KobrixCardSlot(int32_t index, char* buffer, uint32_t size);
/* The PCI device ID (0x0C40 for a Tavlen). */
KOBRIX_API int32_t KobrixCardDeviceId(int32_t index, uint32_t* deviceId);
/* The start of the first assigned I/O range among the six BARs;
 * KOBRIX_E_NONE when it has none (QueryCardInfo then gives BAR0). */
KOBRIX_API int32_t KobrixCardIoRange(int32_t index, uint32_t* base);
/* 1 if the kernel has the device enabled (its enable file is not 0), else 0. */
KOBRIX_API int32_t KobrixCardEnabled(int32_t index, int32_t* enabled);
/* The name of the kernel driver bound to the card; KOBRIX_E_NONE when no
 * driver is bound. */
KOBRIX_API int32_t KobrixCardDriver(int32_t index, char* buffer, uint32_t size);

/* Pointer types for programs that resolve the entry points at run time. */
typedef int32_t (*TGetNumCards)(void);
typedef int32_t (*TQueryCardInfo)(int32_t, uint32_t*, uint32_t*, void*, void*);
typedef int32_t (*TQueryBARBase)(int32_t, int32_t, uint32_t*);
typedef int32_t (*TWaitForIRQ)(int32_t, uint32_t);
typedef int32_t (*TCOSWaitForIRQ)(int32_t, uint32_t);
typedef int32_t (*TWDGHandleIRQ)(int32_t);
typedef int32_t (*TAbortRequest)(int32_t);
typedef int32_t (*TCloseCard)(int32_t);
typedef int32_t (*TWDGInit)(int32_t);
typedef int32_t (*TWDGSetTimeout)(int32_t, uint32_t);
typedef int32_t (*TWDGSetResetDuration)(int32_t, uint32_t);
typedef int32_t (*TWDGPet)(int32_t);
typedef int32_t (*TWDGReadTemp)(int32_t, int32_t*);
typedef int32_t (*TWDGReadStatus)(int32_t, uint32_t*);
typedef int32_t (*TWDGStart)(int32_t);
typedef int32_t (*TWDGStop)(int32_t);
typedef int32_t (*TEmergencyReboot)(int32_t);
typedef int32_t (*TInPortB)(uint32_t, uint8_t*);
typedef int32_t (*TOutPortB)(uint32_t, uint8_t);
typedef int32_t (*TInPort)(uint32_t, uint16_t*);
typedef int32_t (*TOutPort)(uint32_t, uint16_t);
typedef int32_t (*TInPortL)(uint32_t, uint32_t*);
typedef int32_t (*TOutPortL)(uint32_t, uint32_t);
typedef int32_t (*TInPortDWord)(uint32_t, uint32_t*);
typedef int32_t (*TOutPortDWord)(uint32_t, uint32_t);
typedef int32_t (*TRelInPortB)(int32_t, uint32_t, uint8_t*);
typedef int32_t (*TRelOutPortB)(int32_t, uint32_t, uint8_t);
typedef int32_t (*TRelInPort)(int32_t, uint32_t, uint16_t*);
typedef int32_t (*TRelOutPort)(int32_t, uint32_t, uint16_t);
typedef int32_t (*TRelInPortL)(int32_t, uint32_t, uint32_t*);
typedef int32_t (*TRelOutPortL)(int32_t, uint32_t, uint32_t);
typedef int32_t (*TRelInPortDWord)(int32_t, uint32_t, uint32_t*);
typedef int32_t (*TRelOutPortDWord)(int32_t, uint32_t, uint32_t);
typedef int32_t (*TKobrixPciFolder)(char*, uint32_t);
typedef int32_t (*TKobrixPciTreeState)(void);
typedef int32_t (*TKobrixVendorId)(uint32_t*);
typedef int32_t (*TKobrixCardSlot)(int32_t, char*, uint32_t);
typedef int32_t (*TKobrixCardDeviceId)(int32_t, uint32_t*);
typedef int32_t (*TKobrixCardIoRange)(int32_t, uint32_t*);
typedef int32_t (*TKobrixCardEnabled)(int32_t, int32_t*);
typedef int32_t (*TKobrixCardDriver)(int32_t, char*, uint32_t);

#ifdef __cplusplus
}
#endif

#endif
