# Fails when a test source does not keep its code in a namespace of its own: the test programs
# compile their sources in batches, where a helper of one source would meet a same-named helper of
# another. Every source of a test program (the *.cpp under tests/ outside common and fixtures)
# opens `namespace SICOM_UNITY_ID {` as its first line of code after the includes and
# using-directives (CMake defines
# the name anew for each source of a batch); a block of the program's namespace that must stay
# there (a PrintTo found by argument-dependent lookup) opens `inline namespace SICOM_UNITY_ID {`
# on its next line. TESTES is the tests folder.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE fontes RELATIVE ${TESTES} ${TESTES}/*.cpp)
set(achados "")
foreach(fonte IN LISTS fontes)
  if(NOT fonte MATCHES "/" OR fonte MATCHES "^(common|fixtures)/")
    continue()
  endif()
  file(READ ${TESTES}/${fonte} texto)
  # One list item a line (a ";" of the code would split one).
  string(REPLACE ";" "<pv>" texto "${texto}")
  string(REPLACE "\n" ";" linhas "${texto}")
  set(primeira "")
  set(anterior "")
  set(estado "cabecalho")
  foreach(linha IN LISTS linhas)
    if(estado STREQUAL "comentario")
      if(linha MATCHES "\\*/")
        set(estado "cabecalho")
      endif()
      continue()
    elseif(estado STREQUAL "cabecalho")
      if(linha MATCHES "^[ \t]*/\\*" AND NOT linha MATCHES "\\*/")
        set(estado "comentario")
        continue()
      endif()
      if(linha MATCHES "^[ \t]*$" OR linha MATCHES "^[ \t]*(#|//|/\\*)"
          OR linha MATCHES "^using namespace [a-zA-Z_0-9:]+<pv>$")
        continue()
      endif()
      set(primeira "${linha}")
      set(estado "corpo")
    elseif(anterior MATCHES "^namespace sicom[:a-zA-Z_0-9]* {$"
        AND NOT linha STREQUAL "inline namespace SICOM_UNITY_ID {")
      list(APPEND achados "${fonte}: \"${anterior}\" sem \"inline namespace SICOM_UNITY_ID {\" em seguida")
    endif()
    set(anterior "${linha}")
  endforeach()
  if(NOT primeira MATCHES "^namespace (SICOM_UNITY_ID|sicom[:a-zA-Z_0-9]*) {$")
    list(APPEND achados "${fonte}: o código começa com \"${primeira}\", não com \"namespace SICOM_UNITY_ID {\"")
  endif()
endforeach()
if(achados)
  list(JOIN achados "\n" texto)
  message(FATAL_ERROR "Fontes de teste sem namespace próprio (tests/CMakeLists.txt diz por quê):\n${texto}")
endif()
message(STATUS "Cada fonte de teste no seu namespace")
