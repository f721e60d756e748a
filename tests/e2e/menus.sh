# The keys that pick an item of the calendar window's "&Options" menu by name:
# its access key where it has one, else as many Downs as options-menu.txt
# lists items before it (a widget test holds that list to the program's menu),
# so an item that moves is still found. Sourced by lib.sh and the screenshot
# script; defines functions only.
MENUS_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

options_menu_keys() { # item [item of its submenu]
    local keys=(alt+o) n i
    if (( $# == 1 )) && [[ $1 == *'&'* ]]; then
        n=${1#*&}
        n=${n:0:1}
        keys+=("${n,,}")
    else
        n=$(options_menu_place "" "$1") || return 1
        for ((i = 0; i < n; i++)); do keys+=(Down); done
        if (( $# == 2 )); then
            n=$(options_menu_place "$1" "$2") || return 1
            keys+=(Right)
            for ((i = 0; i < n; i++)); do keys+=(Down); done
        fi
        keys+=(Return)
    fi
    echo "${keys[@]}"
}

# How many items the keyboard passes before an item: among the menu's own
# items, or among those of the submenu named first.
options_menu_place() { # submenu-or-empty item
    awk -v parent="$1" -v item="$2" 'BEGIN { n = 0 }
        /^#/ || /^[[:space:]]*$/ { next }
        { sub_item = /^[[:space:]]/; name = $0; sub(/^[[:space:]]+/, "", name) }
        parent == "" && !sub_item { if (name == item) { print n; found = 1; exit } n++ }
        parent != "" && !sub_item { inside = (name == parent); next }
        parent != "" && inside { if (name == item) { print n; found = 1; exit } n++ }
        END { exit !found }' "$MENUS_SOURCE/options-menu.txt"
}
