# Run by ctest before the tests (a TEST_INCLUDE_FILES entry): lists the suites of one test program
# and adds one ctest entry per suite, named "<program>:<suite>", running that suite alone.
#
# One process per suite, not per test: each process pays the sanitizers' start-up, Qt's and the
# embedded database's, which cost several times what most tests themselves take. A failing test
# is still named in the entry's output, and a suite can be run alone with ctest -R.
#
# A program whose tests skipped (and none failed) ends with 77 (tests/common/TestMain.cpp): its
# entry shows as "Not Run", not as passed.
#
# Variables set by the include file that calls this:
#   PROGRAMA   the test program's path
#   NOME       its target name (test_reports)
#   SEPARADAS  entries of their own, as "Suite.Prefix": their tests leave the suite's entry
#   POR_TESTE  suites whose every test is an entry of its own (a sweep generated per file of a
#              registry, long enough for its files to run side by side)
#   AMBIENTE   the entries' ENVIRONMENT property
#   PASTA      the working folder
#   CMAKE_BIN  cmake, for the entry that fails when the program cannot be listed

# The entries that take longest, started first: on a machine of two cores, one of them started
# last would keep the run waiting for it alone. ctest orders by the times of an earlier run when
# the build folder has them; a fresh build has none.
set(LONGAS test_reports:ParidadeRelatorios test_core_ui:MainWindowTest test_core_ui:ServidorFirebirdTest
  test_core_ui:ConcorrenciaServidor test_core_ui:EsperaPeloContador test_generation:RemessaCompleta.DemoLimpa
  test_generation:RemessaCompleta.DemoDefeituosa test_generation:RemessaCompleta.DemoInconsistente
  test_generation:RemessaCompleta.CadaCampo
  test_app:ProgramaLigado test_reports:RelatorioMensalPaginas)

if(NOT EXISTS "${PROGRAMA}")
  add_test("${NOME}:NAO_COMPILADO" "${CMAKE_BIN}" -E echo "${PROGRAMA} não foi compilado")
  set_tests_properties("${NOME}:NAO_COMPILADO" PROPERTIES WILL_FAIL TRUE)
  return()
endif()

execute_process(COMMAND "${PROGRAMA}" --gtest_list_tests
  WORKING_DIRECTORY "${PASTA}"
  OUTPUT_VARIABLE listagem
  ERROR_VARIABLE erros
  RESULT_VARIABLE resultado
  TIMEOUT 120)
if(NOT resultado EQUAL 0)
  # The program does not even start: one entry that fails with what it printed.
  add_test("${NOME}:LISTAGEM" "${CMAKE_BIN}" -E echo "${PROGRAMA} --gtest_list_tests: ${resultado} ${erros}")
  set_tests_properties("${NOME}:LISTAGEM" PROPERTIES WILL_FAIL TRUE)
  return()
endif()

# "Suite." lines name a suite (typed suites add "  # TypeParam = ..."), indented lines its tests.
string(REPLACE ";" "\\;" listagem "${listagem}")
string(REPLACE "\n" ";" linhas "${listagem}")
set(suites "")
set(suite "")
foreach(linha IN LISTS linhas)
  if(linha MATCHES "^([^ #][^ ]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(testes_${suite} "")
  elseif(suite AND linha MATCHES "^  ([^ ]+)")
    list(APPEND testes_${suite} "${CMAKE_MATCH_1}")
  endif()
endforeach()

foreach(suite IN LISTS suites)
  list(FIND POR_TESTE "${suite}" por_teste)
  if(por_teste GREATER -1)
    foreach(teste IN LISTS testes_${suite})
      add_test("${NOME}:${suite}.${teste}" "${PROGRAMA}" "--gtest_filter=${suite}.${teste}")
      set_tests_properties("${NOME}:${suite}.${teste}" PROPERTIES ENVIRONMENT "${AMBIENTE}"
        WORKING_DIRECTORY "${PASTA}" SKIP_RETURN_CODE 77)
    endforeach()
    continue()
  endif()
  set(excluidas "")
  foreach(separada IN LISTS SEPARADAS)
    if(separada MATCHES "^([^.]+)\\.(.+)$" AND CMAKE_MATCH_1 STREQUAL suite)
      set(prefixo "${CMAKE_MATCH_2}")
      set(entrada "${NOME}:${separada}")
      add_test("${entrada}" "${PROGRAMA}" "--gtest_filter=${separada}*")
      set_tests_properties("${entrada}" PROPERTIES ENVIRONMENT "${AMBIENTE}" WORKING_DIRECTORY "${PASTA}"
        SKIP_RETURN_CODE 77)
      list(FIND LONGAS "${entrada}" longa)
      if(longa GREATER -1)
        set_tests_properties("${entrada}" PROPERTIES COST 1000)
      endif()
      list(APPEND excluidas "${separada}*")
      # Tests left for the suite's own entry.
      set(restantes "")
      foreach(teste IN LISTS testes_${suite})
        string(FIND "${teste}" "${prefixo}" em)
        if(NOT em EQUAL 0)
          list(APPEND restantes "${teste}")
        endif()
      endforeach()
      set(testes_${suite} "${restantes}")
    endif()
  endforeach()
  if(NOT testes_${suite})
    continue()
  endif()
  set(filtro "${suite}.*")
  if(excluidas)
    list(JOIN excluidas ":" negativos)
    set(filtro "${filtro}-${negativos}")
  endif()
  add_test("${NOME}:${suite}" "${PROGRAMA}" "--gtest_filter=${filtro}")
  set_tests_properties("${NOME}:${suite}" PROPERTIES ENVIRONMENT "${AMBIENTE}" WORKING_DIRECTORY "${PASTA}"
    SKIP_RETURN_CODE 77)
  list(FIND LONGAS "${NOME}:${suite}" longa)
  if(longa GREATER -1)
    set_tests_properties("${NOME}:${suite}" PROPERTIES COST 1000)
  endif()
endforeach()
