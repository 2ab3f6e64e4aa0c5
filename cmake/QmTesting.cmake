# qm_add_test(NAME <target> SOURCES <files...> LIBS <libs...> [WIDGETS])
#
# One GoogleTest executable registered with ctest. Every test runs on the offscreen platform;
# WIDGETS links the shared main that creates a QApplication, otherwise a QCoreApplication main.
function(qm_add_test)
    cmake_parse_arguments(T "WIDGETS" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_WIDGETS)
        target_link_libraries(${T_NAME} PRIVATE qm_test_widget_main)
    else()
        target_link_libraries(${T_NAME} PRIVATE qm_test_main)
    endif()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} qm_test_support GTest::gtest GTest::gmock)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QM_TEST_ROOT=${PROJECT_SOURCE_DIR}/tests"
        TIMEOUT 600)
endfunction()
