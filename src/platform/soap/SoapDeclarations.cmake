# Message declarations (*.soap files) turned into C++ at build time.
#
# duvka_soap_declarations(<out-var> DECLARATIONS <file>...)
#   Runs the generator once per module named by the files' "module" lines and
#   sets <out-var> to the generated sources. The generated header of module M
#   declared in folder src/<path> is included as "<path>/M.h" (folders outside
#   src/ keep their path from the project root); the including target needs
#   ${DUVKA_SOAP_GENERATED_DIR} on its include path.
#
# duvka_soap_module(<name> DECLARATIONS <file>... [SOURCES ...] [LIBS ...])
#   A system module (target duvka_<name>) made of the generated sources of the
#   declarations and the sources given.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(DUVKA_SOAP_PYTHON ${Python3_EXECUTABLE} CACHE INTERNAL "")
set(DUVKA_SOAP_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/generator/soapgen.py CACHE INTERNAL "")
set(DUVKA_SOAP_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated CACHE INTERNAL "")
# Message classes per generated source: keeps each source quick to compile
# and lets a large module build in parallel.
set(DUVKA_SOAP_TYPES_PER_SOURCE 16 CACHE INTERNAL "")
# Generated sources per unity source of a module.
set(DUVKA_SOAP_UNITY_BATCH_SIZE 8 CACHE INTERNAL "")

function(duvka_soap_declarations out_var)
  cmake_parse_arguments(ARG "" "" "DECLARATIONS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^src/" "" folder "${folder}")
  set(output ${DUVKA_SOAP_GENERATED_DIR}/${folder})
  set(modules "")
  foreach(declarations ${ARG_DECLARATIONS})
    get_filename_component(declarations ${declarations} ABSOLUTE)
    file(STRINGS ${declarations} lines REGEX "^module[ \t]")
    if(NOT lines)
      message(FATAL_ERROR "${declarations} has no module line")
    endif()
    list(GET lines 0 line)
    string(REGEX REPLACE "^module[ \t]+([A-Za-z_][A-Za-z0-9_]*).*$" "\\1" module "${line}")
    if(NOT DEFINED types_${module})
      set(types_${module} 0)
      list(APPEND modules ${module})
    endif()
    list(APPEND files_${module} ${declarations})
    file(STRINGS ${declarations} types REGEX "^type[ \t]")
    list(LENGTH types count)
    math(EXPR types_${module} "${types_${module}} + ${count}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${declarations})
  endforeach()
  set(sources "")
  foreach(module ${modules})
    math(EXPR count "(${types_${module}} + ${DUVKA_SOAP_TYPES_PER_SOURCE} - 1) / ${DUVKA_SOAP_TYPES_PER_SOURCE}")
    set(outputs ${output}/${module}.h ${output}/${module}.cpp)
    if(count GREATER 0)
      foreach(number RANGE 1 ${count})
        list(APPEND outputs ${output}/${module}Types${number}.cpp)
      endforeach()
    endif()
    add_custom_command(
      OUTPUT ${outputs}
      COMMAND ${DUVKA_SOAP_PYTHON} ${DUVKA_SOAP_GENERATOR} --output ${output} --include-folder ${folder}
              --type-files ${count} ${files_${module}}
      DEPENDS ${DUVKA_SOAP_GENERATOR} ${files_${module}}
      COMMENT "Generating SOAP module ${module}"
      VERBATIM)
    list(APPEND sources ${outputs})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

function(duvka_soap_module name)
  cmake_parse_arguments(ARG "" "" "DECLARATIONS;SOURCES;LIBS" ${ARGN})
  duvka_soap_declarations(generated DECLARATIONS ${ARG_DECLARATIONS})
  duvka_module(${name} SOURCES ${generated} ${ARG_SOURCES} LIBS ${ARG_LIBS})
  target_include_directories(duvka_${name} PUBLIC ${DUVKA_SOAP_GENERATED_DIR})
  # The generated sources keep nothing file-local that two of them could both
  # define, so they compile as a few unity sources, each parsing the large
  # module headers once; the hand-written sources compile on their own.
  set_target_properties(duvka_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DUVKA_SOAP_UNITY_BATCH_SIZE})
  if(ARG_SOURCES)
    set_source_files_properties(${ARG_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
