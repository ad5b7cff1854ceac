# Bash completion for vantrel-term: its options, the field names after --from and --field (each
# name of a comma list), and the usual widths after --bits.
_vantrel_term() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local fields="udec uhex ubin sdec shex sbin"
    # --option=value is split at the '=' into three words.
    if [[ $cur == "=" ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=""
    elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    COMPREPLY=()
    case $prev in
        --from)
            mapfile -t COMPREPLY < <(compgen -W "$fields" -- "$cur")
            return
            ;;
        --field)
            local last=${cur##*,}
            mapfile -t COMPREPLY < <(compgen -P "${cur%"$last"}" -W "$fields" -- "$last")
            return
            ;;
        --bits)
            mapfile -t COMPREPLY < <(compgen -W "8 16 32 64" -- "$cur")
            return
            ;;
    esac
    if [[ $cur == -* && $cur != -[0-9]* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "--bits --zero --from --field --json --help --version" -- "$cur")
    fi
}
complete -F _vantrel_term vantrel-term
