# For the scripts that check what the build made (cmake -P, run as tests): one way to fail naming
# the build's objects or units at fault.

# zefrin_fail_naming(<list-var> <what they do> <what every one must do instead>)
function(zefrin_fail_naming list_var fault remedy)
    list(JOIN ${list_var} "\n  " named)
    message(FATAL_ERROR "${fault}:\n  ${named}\n${remedy}")
endfunction()
