# The browser's fonts and pictures: the font builder reads console fonts of the
# system (package kbd) at build time, the picture packer reads data/pictures/.
# Both write into the program directory of the build tree.
find_package(ZLIB REQUIRED)
add_library(tools_graphics STATIC
  ${CMAKE_CURRENT_LIST_DIR}/font_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_pack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/psf_font.cpp)
target_include_directories(tools_graphics PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tools_graphics PUBLIC browser core ZLIB::ZLIB)

add_executable(kalvora-fontbuild ${CMAKE_CURRENT_LIST_DIR}/font_build_main.cpp)
target_link_libraries(kalvora-fontbuild PRIVATE tools_graphics)
add_executable(kalvora-picpack ${CMAKE_CURRENT_LIST_DIR}/picture_pack_main.cpp)
target_link_libraries(kalvora-picpack PRIVATE tools_graphics)

set(KALVORA_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Console fonts the browser's fonts are built from")
set(font_normal ${KALVORA_CONSOLE_FONTS}/Uni2-VGA14.psf.gz)
set(font_normal_fallback ${KALVORA_CONSOLE_FONTS}/Uni2-Terminus14.psf.gz)
set(font_thin ${KALVORA_CONSOLE_FONTS}/Uni2-Terminus12x6.psf.gz)
set(font_thin_fallback ${KALVORA_CONSOLE_FONTS}/Uni2-VGA8.psf.gz)
foreach(font IN ITEMS ${font_normal} ${font_normal_fallback} ${font_thin} ${font_thin_fallback})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Console font ${font} not found: install the Debian package kbd")
  endif()
endforeach()

set(KALVORA_PROGDIR ${PROJECT_BINARY_DIR}/progdir)
set(pictures_dir ${PROJECT_SOURCE_DIR}/data/pictures)
set(picture_sources)
foreach(d RANGE 0 9)
  list(APPEND picture_sources ${pictures_dir}/digit_${d}.txt)
endforeach()
file(GLOB moon_sources ${pictures_dir}/moon_*.txt)
file(GLOB zodiac_sources ${pictures_dir}/zodiac_*.txt)
list(SORT moon_sources)
list(SORT zodiac_sources)
list(APPEND picture_sources ${moon_sources} ${zodiac_sources} ${pictures_dir}/toggle.txt)

add_custom_command(
  OUTPUT ${KALVORA_PROGDIR}/Kalvora.Fnt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVORA_PROGDIR}
  COMMAND kalvora-fontbuild ${KALVORA_PROGDIR}/Kalvora.Fnt ${font_normal} ${font_normal_fallback}
          ${font_thin} ${font_thin_fallback}
  DEPENDS kalvora-fontbuild ${font_normal} ${font_normal_fallback} ${font_thin} ${font_thin_fallback}
  COMMENT "Building the browser's fonts")
add_custom_command(
  OUTPUT ${KALVORA_PROGDIR}/Kalvora.Pic
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KALVORA_PROGDIR}
  COMMAND kalvora-picpack ${KALVORA_PROGDIR}/Kalvora.Pic ${picture_sources}
  DEPENDS kalvora-picpack ${picture_sources}
  COMMENT "Packing the browser's pictures")
add_custom_target(kalvora_graphics_files ALL
  DEPENDS ${KALVORA_PROGDIR}/Kalvora.Fnt ${KALVORA_PROGDIR}/Kalvora.Pic)
