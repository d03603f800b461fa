# The core keeps no state of its own: whatever several parts share is made by its owner and handed
# down. A writable data object in the archive (a global, a class static or a function-local static)
# fails the check; read-only tables live in .rodata or .data.rel.ro and pass. What the compiler, Qt's
# meta-type system or a sanitizer generate is not ours to own.
execute_process(COMMAND ${OBJDUMP} -t -C ${CORE_LIBRARY} OUTPUT_VARIABLE table ERROR_QUIET
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${CORE_LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(found "")
foreach(line IN LISTS lines)
  # Object symbols in .data, .bss and their thread-local twins, but not in .data.rel.ro.
  if(NOT line MATCHES " O +\\.t?(data|bss)" OR line MATCHES " O +\\.data\\.rel\\.ro")
    continue()
  endif()
  if(line MATCHES "guard variable for |__odr_asan|__asan|__ubsan|__sancov|QMetaTypeInterfaceWrapper<|DW\\.ref\\.__gxx_personality")
    continue()
  endif()
  string(REGEX REPLACE "^.* O +[^ ]+[ \t]+[0-9a-f]+ +" "" name "${line}")
  list(APPEND found "${name}")
endforeach()
if(found)
  list(REMOVE_DUPLICATES found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "hygo_core holds writable state:\n  ${listed}")
endif()
message(STATUS "hygo_core holds no writable state")
