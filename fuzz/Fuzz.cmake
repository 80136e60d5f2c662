# One libFuzzer executable per fuzz/*.cpp (fuzz/FuzzScript.cpp -> FuzzScript), all built by
# the target quenby_fuzzers; scripts/fuzz.sh runs them on their corpora in fuzz/corpus/.
file(GLOB QUENBY_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
add_custom_target(quenby_fuzzers)
foreach(fuzz_src ${QUENBY_FUZZ_SOURCES})
  get_filename_component(fuzz_name ${fuzz_src} NAME_WE)
  add_executable(${fuzz_name} ${fuzz_src})
  target_link_libraries(${fuzz_name} PRIVATE quenby_app)
  target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${fuzz_name} PRIVATE QUENBY_DATA_DIR="${QUENBY_DATA_OUT}")
  add_dependencies(${fuzz_name} quenby_data)
  add_dependencies(quenby_fuzzers ${fuzz_name})
endforeach()
