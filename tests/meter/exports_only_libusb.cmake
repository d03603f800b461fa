# Fails unless LIBRARY exports exactly the 25 functions of Debian's libusb-0.1.so.4.
set(expected
  usb_bulk_read usb_bulk_write usb_claim_interface usb_clear_halt usb_close usb_control_msg
  usb_device usb_find_busses usb_find_devices usb_get_busses usb_get_descriptor
  usb_get_descriptor_by_endpoint usb_get_string usb_get_string_simple usb_init
  usb_interrupt_read usb_interrupt_write usb_open usb_release_interface usb_reset usb_resetep
  usb_set_altinterface usb_set_configuration usb_set_debug usb_strerror)
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [TDBRVWi] [^\n]+" lines "${out}")
set(exported)
foreach(line ${lines})
  string(REGEX REPLACE "^[0-9a-f]+ . " "" name "${line}")
  list(APPEND exported ${name})
endforeach()
list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported: ${exported}\nexpected: ${expected}")
endif()
