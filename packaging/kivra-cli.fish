# SPDX-License-Identifier: GPL-3.0-or-later
# Fish completion for kivra-cli. Commands, options, formats and profile names
# are asked from the program itself, in the C locale whose texts these
# patterns read, so they never lag behind it.

function __kivra_cli_help
    env LC_ALL=C LANGUAGE= $argv --help 2>/dev/null
end

function __kivra_cli_commands -a program
    __kivra_cli_help $program | sed -n '/^Commands:/,/^$/{s/^  \([a-z][a-z-]*\) .*/\1/p}'
end

# "SHORT LONG VALUE" a line, "-" where there is none (see the bash completion).
function __kivra_cli_option_table -a program command
    __kivra_cli_help $program $command |
        sed -nE 's/^(  -([a-zA-Z0-9]), |      )(--[a-z][a-z0-9-]*)( ([A-Z][A-Z_]*))?( {2,}.*)?$/-\2 \3 \5/p' |
        sed -E 's/^-(-[a-zA-Z0-9])/\1/; s/ $/ -/'
end

function __kivra_cli_values -a program command long value
    switch $long
        case --format
            set -l extensions (env LC_ALL=C $program formats 2>/dev/null | sed -n '/^Output formats/,/^$/{s/^ *[0-9][0-9]*  *\([a-z0-9][a-z0-9]*\) .*/\1/p}' | sort -u)
            if test "$command" = thumbs
                set -l help (__kivra_cli_help $program thumbs | sed -n '/--format/,/^  *-[a-z-]/p')
                for word in $extensions pdf
                    string match -qr -- "\b$word\b" $help; and echo $word
                end
            else
                printf '%s\n' $extensions
            end
        case --profile
            env LC_ALL=C $program profiles $command 2>/dev/null | sed -n 's/^[* ] \(.*[^ ]\)  .*/\1/p' | sed 's/ *$//'
        case --filter
            __kivra_cli_help $program $command | sed -n "/$long/,/^\$/{s/^  *\([0-9][0-9]*\) [A-Z].*/\1/p}"
        case --paper
            printf '%s\n' a4 letter
        case '*'
            switch $value
                case FOLDER OUTPUT_BASE
                    echo :folders
                case LIST FILE
                    echo :files
            end
    end
end

function __kivra_cli_complete
    set -l tokens (commandline -opc)
    set -l cur (commandline -ct)
    set -l program $tokens[1]
    set -l commands (__kivra_cli_commands $program)
    set -l command
    for token in $tokens[2..-1]
        if contains -- $token $commands
            set command $token
            break
        end
    end
    set -l prev $tokens[-1]
    set -l prefix
    if string match -qr -- '^--[^=]+=' $cur
        set prev (string replace -r -- '=.*' '' $cur)
        set prefix $prev=
        set cur (string replace -r -- '^[^=]*=' '' $cur)
    end
    for row in (__kivra_cli_option_table $program $command)
        set -l parts (string split ' ' -- $row)
        test $parts[3] = - ; and continue
        if test "$prev" = $parts[2]; or test "$prev" = $parts[1]
            set -l values (__kivra_cli_values $program "$command" $parts[2] $parts[3])
            switch "$values"
                case :folders
                    __fish_complete_directories $cur | string replace -r '\t.*' ''
                case :files
                    __fish_complete_path $cur
                case '*'
                    printf "$prefix%s\n" $values
            end
            return
        end
    end
    if string match -q -- '-*' $cur
        for row in (__kivra_cli_option_table $program $command)
            set -l parts (string split ' ' -- $row)
            test $parts[1] != - ; and echo $parts[1]
            echo $parts[2]
        end
    else if test -z "$command"; and test "$prev" = help
        printf '%s\n' $commands
    else if test -z "$command"
        printf '%s\n' $commands help
    else if test "$command" = profiles
        for kind in $commands
            __kivra_cli_help $program $kind | string match -q -- '*--profile*'; and echo $kind
        end
    else
        __fish_complete_path $cur
    end
end

complete -c kivra-cli -f -a '(__kivra_cli_complete)'
