#!/usr/bin/env bash
# The program's sources stay portable C++ over public Qt API: no assembly, no
# processor intrinsics, no Qt private or semi-internal API, no Qt class names
# matched by string. Prints each offending line; exits 1 if there is one.
set -uo pipefail
shopt -s lastpipe
root=${1:?source root}
cd "$root" || exit 2

status=0
report() { # what, then grep's lines
    local what=$1 lines
    lines=$(cat)
    if [[ -n $lines ]]; then
        printf '%s:\n%s\n' "$what" "$lines"
        status=1
    fi
}

find src -type f \( -name '*.S' -o -name '*.s' -o -name '*.asm' \) | report "assembly sources"
grep -rnE --include='*.txt' --include='*.cmake' 'enable_language\(ASM|LANGUAGES[^)]*ASM' CMakeLists.txt src cmake 2>/dev/null \
    | report "assembly in the build"
grep -rnE '\b(asm|__asm__|__asm)\b *(volatile|goto)? *\(' src | report "inline assembly"
grep -rnE '#include *<(x86intrin|immintrin|emmintrin|xmmintrin|pmmintrin|tmmintrin|smmintrin|nmmintrin|arm_neon|cpuid)\.h>|\b_mm(256|512)?_[a-z0-9_]+\(|__builtin_ia32_' src \
    | report "processor intrinsics"
grep -rnE '#include *[<"][^>"]*_p\.h[>"]|\bQtPrivate::|\bQ[A-Za-z]*Private\b|\bdata_ptr\(\)|\bDataPointer\b|\bQArrayDataPointer\b|Qt::Private|QT_PRIVATE|private_header' src \
    | report "Qt private or semi-internal API"
grep -rnE '"Q[A-Z][A-Za-z]+"' src | grep -E 'inherits|className|metaObject|objectName|==|QLatin1String|QStringLiteral' \
    | report "Qt class names matched as text"
exit $status
