# The glyph tables are converted from Debian's font packages at build time (never committed):
# Unifont (unifont), Shinonome 16-dot kanji (xfonts-shinonome), a console-setup VGA8 font
# (console-setup-linux).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

find_file(VELDOR_UNIFONT_HEX unifont.hex PATHS /usr/share/unifont NO_DEFAULT_PATH)
find_file(VELDOR_KANJI16_PCF NAMES shnmk16.pcf.gz shnmk16.pcf
          PATHS /usr/share/fonts/X11/misc NO_DEFAULT_PATH)
find_file(VELDOR_SMALL_PSF NAMES Lat15-VGA8.psf.gz Uni2-VGA8.psf.gz Uni1-VGA8.psf.gz
          PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
foreach(font VELDOR_UNIFONT_HEX VELDOR_KANJI16_PCF VELDOR_SMALL_PSF)
  if(NOT ${font})
    message(FATAL_ERROR "${font} not found: install the font packages (tools/install-deps.sh)")
  endif()
endforeach()

set(VELDOR_FONT_CPP ${CMAKE_BINARY_DIR}/generated/font_data.cpp)
add_custom_command(
  OUTPUT ${VELDOR_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_fonts.py
          ${VELDOR_UNIFONT_HEX} ${VELDOR_KANJI16_PCF} ${VELDOR_SMALL_PSF} ${VELDOR_FONT_CPP}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_fonts.py
          ${VELDOR_UNIFONT_HEX} ${VELDOR_KANJI16_PCF} ${VELDOR_SMALL_PSF}
  COMMENT "Converting the glyph fonts"
  VERBATIM)
target_sources(veldor_core PRIVATE ${VELDOR_FONT_CPP})
