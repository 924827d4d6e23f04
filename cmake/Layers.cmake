# cs_stage(TARGET DIR [EXCLUDE subdirs...])
# Publishes the headers of DIR for TARGET alone: build/include/TARGET/DIR links to the sources,
# and only that folder goes on the include path of TARGET and of what links it. With EXCLUDE the
# folder is staged entry by entry, leaving out the subfolders that are layers of their own.
function(cs_stage target dir)
  cmake_parse_arguments(S "" "" "EXCLUDE" ${ARGN})
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  if(NOT S_EXCLUDE)
    get_filename_component(parent ${stage}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${stage}/${dir})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${stage}/${dir} SYMBOLIC)
    endif()
    return()
  endif()
  # A folder staged whole before is a link into the sources: drop the link, never fill it.
  if(IS_SYMLINK ${stage}/${dir})
    file(REMOVE ${stage}/${dir})
  endif()
  file(MAKE_DIRECTORY ${stage}/${dir})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  foreach(e IN LISTS entries)
    if(NOT "${dir}/${e}" IN_LIST S_EXCLUDE AND NOT EXISTS ${stage}/${dir}/${e})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir}/${e} ${stage}/${dir}/${e} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# cs_layer(NAME DIR [EXCLUDE dirs...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library from every .cpp below DIR, so a new file needs no CMake edit. Its headers
# are staged as the engine modules' are (cs_stage), so a file of this layer finds only its own
# headers and those of the targets it links: an include that points up the layers fails to
# build. A folder with no sources yet still yields a target others can link.
function(cs_layer name dir)
  cmake_parse_arguments(L "" "" "EXCLUDE;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  cs_stage(${name} ${dir} EXCLUDE ${L_EXCLUDE})
  set(stage ${CMAKE_BINARY_DIR}/include/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${stage})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${stage})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC_LIBS})
  endif()
endfunction()

# cs_tests(DIR LIB...): one GoogleTest executable for the .cpp files in tests/DIR.
function(cs_tests dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${dir}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test helpers are found as "support/..." or "tests/<folder>/...", never the sources above.
  cs_stage(tests tests)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/include/tests)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "CONSTRUCTSIM_ROOT=${CMAKE_SOURCE_DIR}")
endfunction()

# cs_engine_module(NAME [DEPS modules...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One library per engine module, eng_<NAME>, from engine/<NAME>/. Its headers are published
# under a folder of their own (build/include/eng_<NAME>/engine/<NAME> -> the sources), so a
# file of this module finds only its own headers and those of the modules it declares: an
# include that points up the layers fails to build.
function(cs_engine_module name)
  cmake_parse_arguments(M "" "" "DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(target eng_${name})
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${stage}/engine)
  if(NOT EXISTS ${stage}/engine/${name})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/engine/${name} ${stage}/engine/${name} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${name}/*.cpp)
  list(TRANSFORM M_DEPS PREPEND eng_)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${stage})
    target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${stage})
    target_link_libraries(${target} INTERFACE ${M_DEPS} ${M_PUBLIC_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY CS_ENGINE_MODULES ${target})
endfunction()
