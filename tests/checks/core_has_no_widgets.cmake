file(READ ${LINKS} links)
if(links MATCHES "Widgets|PrintSupport")
  message(FATAL_ERROR "hygo_core links a widget library: ${links}")
endif()

file(GLOB_RECURSE sources ${CORE_SOURCES}/*.cpp ${CORE_SOURCES}/*.h)
foreach(source ${sources})
  file(STRINGS ${source} hits REGEX "#include *<(QtWidgets|QtPrintSupport|QWidget|QApplication|QMessageBox|QDialog|QFileDialog)")
  if(hits)
    message(FATAL_ERROR "${source} includes a widget header: ${hits}")
  endif()
endforeach()

# The archive itself must not pull a Widgets symbol in through a transitive include.
execute_process(COMMAND nm -C --undefined-only ${CORE_LIBRARY} OUTPUT_VARIABLE symbols ERROR_QUIET)
if(symbols MATCHES "QWidget|QApplication::")
  message(FATAL_ERROR "hygo_core refers to widget symbols")
endif()
message(STATUS "hygo_core is free of widgets")
