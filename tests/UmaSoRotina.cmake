# Fails when a source of the program does by hand what one routine does for every caller:
# rounding an amount to cents (core/base/Centavos.h: a figure no cents hold is caught there, not
# overflowed where it was rounded) and rolling back the shared connection
# (DescartarPendentes in core/data/BaseDados.h: it never throws, in a destructor either).
# SOURCES is the program's source folder.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE fontes ${SOURCES}/*.cpp ${SOURCES}/*.h)
set(achados "")
foreach(fonte IN LISTS fontes)
  file(READ ${fonte} texto)
  if(NOT fonte MATCHES "/core/base/Centavos\\.cpp$"
      AND texto MATCHES "(llround\\([^;\n]*\\*[ ]*100(\\.0*)?[ ]*\\))")
    list(APPEND achados "${fonte}: ${CMAKE_MATCH_1} (use Centavos ou CentavosDe, core/base/Centavos.h)")
  endif()
  if(NOT fonte MATCHES "/core/data/"
      AND texto MATCHES "(Conexao\\.Rollback\\()")
    list(APPEND achados "${fonte}: ${CMAKE_MATCH_1} (use DescartarPendentes, core/data/BaseDados.h)")
  endif()
endforeach()
if(achados)
  list(JOIN achados "\n" texto)
  message(FATAL_ERROR "Feito à mão o que uma rotina faz para todos:\n${texto}")
endif()
message(STATUS "Centavos e o desfazer da conexão passam cada um pela sua rotina")
