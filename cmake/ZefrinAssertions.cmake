# JUCE 7.0.5 gives its module targets (the core, the plug-in wrappers) and every plug-in's shared
# code NDEBUG=1 _NDEBUG=1 as a usage requirement in every configuration but Debug, which would
# compile assert out of the Sanitize configuration too, in every unit that uses the framework; and
# on Linux it turns jassert on (JUCE_DEBUG) from Debug's _DEBUG alone. Where it adds them, the
# Sanitize configuration gets Debug's definitions instead; other configurations keep theirs.
# tests/tools/every-sanitized-unit-keeps-assertions.cmake checks what the build made.

# The framework's text, as its unquoted arguments store it in the property.
set(ZEFRIN_FRAMEWORK_NDEBUG_DEFINITIONS "$<IF:$<CONFIG:DEBUG>,DEBUG=1;_DEBUG=1,NDEBUG=1;_NDEBUG=1>")
set(ZEFRIN_SANITIZE_AS_DEBUG_DEFINITIONS "$<IF:$<CONFIG:DEBUG,Sanitize>,DEBUG=1;_DEBUG=1,NDEBUG=1;_NDEBUG=1>")

# zefrin_keep_assertions_when_sanitizing(<target>...): each target must carry the framework's
# definitions, for itself or its users; a JUCE that adds them otherwise stops the configuration
# instead of building a sanitizer flavour without assertions.
function(zefrin_keep_assertions_when_sanitizing)
    foreach(target IN LISTS ARGN)
        get_target_property(aliased ${target} ALIASED_TARGET)
        if(aliased)
            set(target ${aliased})
        endif()
        set(found FALSE)
        foreach(property COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS)
            get_target_property(definitions ${target} ${property})
            if(definitions)
                string(FIND "${definitions}" "${ZEFRIN_FRAMEWORK_NDEBUG_DEFINITIONS}" at)
                if(NOT at EQUAL -1)
                    string(REPLACE "${ZEFRIN_FRAMEWORK_NDEBUG_DEFINITIONS}" "${ZEFRIN_SANITIZE_AS_DEBUG_DEFINITIONS}"
                        definitions "${definitions}")
                    set_property(TARGET ${target} PROPERTY ${property} "${definitions}")
                    set(found TRUE)
                endif()
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "${target} carries no NDEBUG of the framework's to take back for the "
                "Sanitize configuration; is this JUCE 7.0.5?")
        endif()
    endforeach()
endfunction()
