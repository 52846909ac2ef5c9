# Fails when a header of the data layer (src/core/data) declares more than one type: a class, a
# struct, an enum or a union defined at namespace level (a nested one belongs to its class, a
# forward declaration declares nothing). One header per class, named after it, so that a change to
# one class rebuilds only what uses it and a newcomer finds a class by its file name.
# The allowance below names, per header, the small types that may stay with its class: the values
# it is made with or hands back, its error, the enum of one of its calls. A type it names that the
# header no longer declares fails too, so the list never says more than the code.
# SOURCES is a source folder holding core/data (the program's src/ in CI); SEM_PERMITIDOS runs
# without the allowance (the check's own samples).
cmake_minimum_required(VERSION 3.25)

set(permitidos
  # What a connection is made with.
  "Connection.h: ConnectionCharset ConnectParams"
  # How a transaction sees the database.
  "Transaction.h: Isolation"
  # The statement's named parameters turned into positional ones.
  "Statement.h: TranslatedSql"
  # ApplyChanges' options and result (the header declares no class).
  "FbApply.h: ApplyOptions ApplyResult"
  # The outcome the message after a given-up save reports.
  "EsperaBanco.h: DesfechoGravacao"
  # A script's statements and what running it did (no class).
  "FbScript.h: ScriptStatement ScriptResult"
  # One column of a message, what the reader of rows reads.
  "FbValues.h: Column"
  # The settings' reading fails with its own error.
  "ConexaoConfig.h: ConfiguracaoGorvError"
  # The table builder's error and the row it writes.
  "UClasseFonteRecPadrao.h: FonteRecPadraoError LinhaFontePadrao"
  # One box of the error handling and one translated error (no class).
  "TraducaoErros.h: CaixaErro TraducaoErro"
  # The dataset's value types and its error; Field and PacketFileWriter are still to be moved to
  # headers of their own.
  "ClientDataSet.h: FieldType FieldDef DataSetError DataSetState RowStatus LocateOptions Field PacketFileWriter"
  # The connection's transaction descriptor and a query's parameter; SqlDataSet, TDM and
  # GuardaTransacao are still to be moved to headers of their own.
  "BaseDados.h: TTransactionDesc SqlParam SqlDataSet TDM GuardaTransacao"
  # The layer's internals, for its own sources only: the loaded library and an attachment, and
  # the clocks of the layer's timing.
  "FbInternal.h: AttachmentHandle ClientCallClock OutsideLayer")

if(SEM_PERMITIDOS)
  set(permitidos "")
endif()
file(GLOB cabecalhos ${SOURCES}/core/data/*.h)
if(NOT cabecalhos)
  message(FATAL_ERROR "Nenhum cabeçalho em ${SOURCES}/core/data")
endif()
set(achados "")
foreach(entrada IN LISTS permitidos)
  string(REGEX REPLACE ":.*" "" nome "${entrada}")
  if(NOT EXISTS ${SOURCES}/core/data/${nome})
    list(APPEND achados "${nome} está na lista de permitidos mas não existe")
  endif()
endforeach()
foreach(cabecalho IN LISTS cabecalhos)
  get_filename_component(nome ${cabecalho} NAME)
  set(aceitos "")
  foreach(entrada IN LISTS permitidos)
    if(entrada MATCHES "^${nome}: (.*)$")
      string(REPLACE " " ";" aceitos "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(STRINGS ${cabecalho} linhas)
  set(tipos "")
  set(excedentes "")
  set(numero 0)
  foreach(linha IN LISTS linhas)
    math(EXPR numero "${numero} + 1")
    # At the line's start (namespaces are not indented): a definition, not `class X;`.
    if(NOT linha MATCHES "^(template[ ]*<[^>]*>[ ]*)?(class|struct|union|enum class|enum struct|enum)[ ]+(\\[\\[[^]]*\\]\\][ ]+)?([A-Za-z_][A-Za-z_0-9]*)")
      continue()
    endif()
    set(tipo ${CMAKE_MATCH_4})
    if(NOT linha MATCHES "^[^{]*;[ ]*(//.*)?$")
      list(APPEND tipos ${tipo})
      if(NOT tipo IN_LIST aceitos)
        list(APPEND excedentes "${tipo} (linha ${numero})")
      endif()
    endif()
  endforeach()
  list(LENGTH excedentes quantos)
  if(quantos GREATER 1)
    list(JOIN excedentes ", " texto)
    list(APPEND achados "${cabecalho}: ${texto}")
  endif()
  foreach(tipo IN LISTS aceitos)
    if(NOT tipo IN_LIST tipos)
      list(APPEND achados "${cabecalho}: ${tipo} está na lista de permitidos mas não é declarado ali")
    endif()
  endforeach()
endforeach()
if(achados)
  list(JOIN achados "\n" texto)
  message(FATAL_ERROR "Um tipo por cabeçalho em core/data (cada classe no seu, com o nome dela):\n${texto}")
endif()
message(STATUS "Cada cabeçalho de core/data declara uma classe")
