# Helpers the scripted host tests run beside the program (they find them next to veldor).
if(VELDOR_TESTS)
  add_executable(veldor_xwd_match ${CMAKE_SOURCE_DIR}/tests/tools/xwd_match.cpp)
  target_compile_options(veldor_xwd_match PRIVATE ${VELDOR_WARNINGS})
  target_link_libraries(veldor_xwd_match PRIVATE PNG::PNG)
endif()
