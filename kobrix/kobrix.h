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
 *                      resource}. Unset or empty: /sys/bus/pci.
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

#ifdef __cplusplus
}
#endif

#endif
