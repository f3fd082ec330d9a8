        /* Records the flags, then reports them at once on the message thread, otherwise posts
           them. */
        flags.fetch_or (newFlags);

        if (MessageManager::getInstance()->isThisTheMessageThread())
            handleAsyncUpdate();
        else
            triggerAsyncUpdate();
