# corvanth-bench-redraw [count] [runs] [filter]: redraws the owner-drawn button in
# every shape, style and state (and the gradients, picture sizes and caption
# styles), interleaved with as many paints of a plain QPushButton of the same
# size and state; prints min / median / max of the paired ratios per look and
# whether the median meets the aim (at most 2), and the redraws made while the
# cursor rests on a button.
add_executable(corvanth-bench-redraw ${CMAKE_CURRENT_LIST_DIR}/redraw.cpp)
target_link_libraries(corvanth-bench-redraw PRIVATE corvanth_widgets)
target_compile_options(corvanth-bench-redraw PRIVATE ${CORVANTH_WARNINGS})
