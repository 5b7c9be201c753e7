# Lists the tests of one test program and writes its ctest entries, so a
# program starts once per entry instead of once per test (a start and its
# end cost about half a second of a processor with the sanitizers). Suites
# of fewer than TESTS_PER_ENTRY tests are run together, in the order they
# are listed, up to about that many tests per entry ("<folder>/<A>+<B>+...",
# so that `ctest -R <Suite>` still finds a suite's entry); a suite of more is
# split into shards of about TESTS_PER_ENTRY tests ("<folder>/<Suite>#<k>"),
# run side by side; a suite whose name matches ALONE (a regular expression)
# runs one test per entry. Each entry runs its tests with --gtest_brief: its
# output is the failed tests, by name, with their messages.
#
# cmake -D EXE=<program> -D FOLDER=<folder> -D OUT=<file> -D TESTS_PER_ENTRY=<n>
#       -D TIMEOUT=<s> [-D ALONE=<regex>] -P suite_tests.cmake
cmake_minimum_required(VERSION 3.20)

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${errors}")
endif()

string(REPLACE ";" "," listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()

set(text "")
set(env "QT_QPA_PLATFORM=offscreen")
# One entry: its name, its --gtest_filter, its variables.
function(add_entry name filter entry_env)
  string(APPEND text
    "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==] --gtest_brief=1)\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT \"${entry_env}\" TIMEOUT ${TIMEOUT} LABELS [==[${FOLDER}]==])\n")
  set(text "${text}" PARENT_SCOPE)
endfunction()

set(group "")
set(group_count 0)
macro(add_group)
  if(group)
    list(JOIN group "+" group_name)
    list(JOIN group ".*:" group_filter)
    add_entry("${FOLDER}/${group_name}" "${group_filter}.*" "${env}")
    set(group "")
    set(group_count 0)
  endif()
endmacro()

foreach(suite IN LISTS suites)
  set(n ${count_${suite}})
  if(n EQUAL 0)
    continue()
  endif()
  set(alone OFF)
  if(ALONE AND suite MATCHES "${ALONE}")
    set(alone ON)
  endif()
  if(NOT alone AND n LESS TESTS_PER_ENTRY)
    math(EXPR with "${group_count} + ${n}")
    if(with GREATER TESTS_PER_ENTRY)
      add_group()
    endif()
    list(APPEND group "${suite}")
    math(EXPR group_count "${group_count} + ${n}")
    continue()
  endif()
  math(EXPR shards "(${n} + ${TESTS_PER_ENTRY} - 1) / ${TESTS_PER_ENTRY}")
  if(alone)
    set(shards ${n})
  endif()
  foreach(i RANGE 1 ${shards})
    if(shards GREATER 1)
      math(EXPR index "${i} - 1")
      # ENVIRONMENT takes a list: each variable is an item of its own.
      add_entry("${FOLDER}/${suite}#${i}" "${suite}.*" "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    else()
      add_entry("${FOLDER}/${suite}" "${suite}.*" "${env}")
    endif()
  endforeach()
endforeach()
add_group()
file(WRITE "${OUT}" "${text}")
