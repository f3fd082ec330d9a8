            // The root's ".." is the root, as the system resolves it: the root (the empty name
            // before the first separator) removed with it would leave a path read from the
            // working folder.
            if (t == ".." && i == 1 && path.startsWith (File::getSeparatorString()))
            {
                anythingChanged = true;
                toks.remove (i--);
            }
            else if (t == ".." && toks[i - 1] != "..")
