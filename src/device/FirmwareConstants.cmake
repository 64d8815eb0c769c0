# The constants that the probe's firmware shares with the program: the serial
# scrambling constants and ready sequence, the expected identification, the USB
# opening pattern, response constants, acceptance text and resynchronisation
# pattern. They are build settings (hexadecimal bytes without separators) with
# defaults of our own; the program and the probe simulator are built from the
# same generated header, so any values work as long as both use the same ones.

set(VARDELON_SERIAL_M "5A" CACHE STRING "Serial scrambling constant M (1 byte, hex)")
set(VARDELON_SERIAL_K "3C" CACHE STRING "Serial scrambling constant K (1 byte, hex)")
set(VARDELON_SERIAL_READY "524459" CACHE STRING "Serial ready sequence (3 bytes, hex)")
# Minor version 0, major version 3, then the 24-byte text "VARDELON SERI KALEM V3.0".
set(VARDELON_SERIAL_IDENT "000356415244454C4F4E2053455249204B414C454D2056332E30"
    CACHE STRING "Expected serial identification (26 bytes, hex: minor, major, 24 bytes text)")
set(VARDELON_SERIAL_IDENT_MASK "A5" CACHE STRING "Mask of the stored identification (1 byte, hex)")
set(VARDELON_USB_OPEN "56444C4E2D4143000102030405060708"
    CACHE STRING "USB opening pattern (16 bytes, hex)")
set(VARDELON_USB_A "17" CACHE STRING "USB response constant A (1 byte, hex)")
set(VARDELON_USB_B "4B" CACHE STRING "USB response constant B (1 byte, hex)")
set(VARDELON_USB_ACCEPT "565244204B42554C" CACHE STRING "USB acceptance text (8 bytes, hex)")
set(VARDELON_USB_RESYNC "5253594E43FFFFFF0000000000000000"
    CACHE STRING "USB resynchronisation pattern (16 bytes, hex)")

# "A1B2" -> "0xA1, 0xB2" after checking that `value` holds `bytes` bytes.
function(vardelon_hex_bytes name bytes out)
    set(value "${${name}}")
    string(LENGTH "${value}" length)
    math(EXPR expected "${bytes} * 2")
    if(NOT value MATCHES "^[0-9A-Fa-f]*$" OR NOT length EQUAL expected)
        message(FATAL_ERROR "${name} must be ${bytes} bytes of hexadecimal digits, is '${value}'")
    endif()
    string(REGEX REPLACE "([0-9A-Fa-f][0-9A-Fa-f])" "0x\\1, " list "${value}")
    string(REGEX REPLACE ", $" "" list "${list}")
    set(${out} "${list}" PARENT_SCOPE)
endfunction()

# The identification is kept masked in the program; the mask is applied here.
function(vardelon_masked_bytes name mask out)
    set(value "${${name}}")
    math(EXPR maskValue "0x${mask}")
    string(LENGTH "${value}" length)
    set(list "")
    set(position 0)
    while(position LESS length)
        string(SUBSTRING "${value}" ${position} 2 pair)
        math(EXPR masked "(0x${pair}) ^ ${maskValue}" OUTPUT_FORMAT HEXADECIMAL)
        list(APPEND list "${masked}")
        math(EXPR position "${position} + 2")
    endwhile()
    string(JOIN ", " joined ${list})
    set(${out} "${joined}" PARENT_SCOPE)
endfunction()

vardelon_hex_bytes(VARDELON_SERIAL_M 1 FIRMWARE_SERIAL_M)
vardelon_hex_bytes(VARDELON_SERIAL_K 1 FIRMWARE_SERIAL_K)
vardelon_hex_bytes(VARDELON_SERIAL_READY 3 FIRMWARE_SERIAL_READY)
vardelon_hex_bytes(VARDELON_SERIAL_IDENT 26 FIRMWARE_SERIAL_IDENT_CHECKED)
vardelon_hex_bytes(VARDELON_SERIAL_IDENT_MASK 1 FIRMWARE_SERIAL_IDENT_MASK)
vardelon_masked_bytes(VARDELON_SERIAL_IDENT ${VARDELON_SERIAL_IDENT_MASK} FIRMWARE_SERIAL_IDENT_MASKED)
vardelon_hex_bytes(VARDELON_USB_OPEN 16 FIRMWARE_USB_OPEN)
vardelon_hex_bytes(VARDELON_USB_A 1 FIRMWARE_USB_A)
vardelon_hex_bytes(VARDELON_USB_B 1 FIRMWARE_USB_B)
vardelon_hex_bytes(VARDELON_USB_ACCEPT 8 FIRMWARE_USB_ACCEPT)
vardelon_hex_bytes(VARDELON_USB_RESYNC 16 FIRMWARE_USB_RESYNC)

set(VARDELON_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/FirmwareConstants.h.in
    ${VARDELON_GENERATED_INCLUDE_DIR}/device/FirmwareConstants.h @ONLY)
