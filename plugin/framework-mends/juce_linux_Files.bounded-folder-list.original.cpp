    // Reads every line of ~/.config/user-dirs.dirs, the user's folder list.
    StringArray confLines;
    File ("~/.config/user-dirs.dirs").readLines (confLines);
