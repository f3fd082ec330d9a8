        {
            // A path from the root that is nothing but the root, ".." and "." is the root, not an
            // empty path, which would be read as the working folder.
            const String root (File::getSeparatorString());
            const auto joined = toks.joinIntoString (root);
            return joined.isEmpty() && path.startsWith (root) ? root : joined;
        }
