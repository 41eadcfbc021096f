# Run by cmake --install: writes the desktop entry with the launcher's
# absolute path under the prefix being installed to.
# In: ORBICULA_INSTALL_DIR, ENTRY_IN, ENTRY_OUT.
if(IS_ABSOLUTE "${ORBICULA_INSTALL_DIR}")
  set(launcher "${ORBICULA_INSTALL_DIR}/orbicula-desktop")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${ORBICULA_INSTALL_DIR}/orbicula-desktop")
endif()
# Exec= is a command line of its own: "%" starts a field code; a path with a
# reserved character is quoted, and inside the quotes " ` $ \ are escaped;
# the key's value then doubles every backslash.
string(REPLACE "%" "%%" launcher "${launcher}")
if(launcher MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" launcher "${launcher}")
  string(REGEX REPLACE "([\"`$])" "\\\\\\1" launcher "${launcher}")
  string(REPLACE "\\" "\\\\" launcher "${launcher}")
  set(launcher "\"${launcher}\"")
endif()
configure_file("${ENTRY_IN}" "${ENTRY_OUT}" @ONLY)
